#pragma once
// The per-user folders (XDG base directories): data the user provides, state the program keeps
// (undo snapshots), configuration (recent packs, layouts).

#include <filesystem>
#include <string>

#include "base/result.h"

namespace wf {

// Each is empty when neither its variable nor a home folder is known.
// $XDG_DATA_HOME/wobbleforge, by default ~/.local/share/wobbleforge.
std::filesystem::path userDataFolder();
// $XDG_CONFIG_HOME/wobbleforge, by default ~/.config/wobbleforge.
std::filesystem::path userConfigFolder();
// $XDG_STATE_HOME/wobbleforge, by default ~/.local/state/wobbleforge.
std::filesystem::path userStateFolder();

// Creates `folder` (and its parents) and makes it readable and writable by the owner only. A
// folder that is a symbolic link or belongs to another user is refused. Empty on success,
// otherwise says why it failed.
Result createPrivateFolder(const std::filesystem::path& folder);

}  // namespace wf
