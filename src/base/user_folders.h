#pragma once
// The per-user folders (XDG base directories): data the user provides, state the program keeps
// (undo snapshots), configuration (recent packs, layouts).

#include <filesystem>
#include <string>

namespace wf {

// $XDG_DATA_HOME/wobbleforge, by default ~/.local/share/wobbleforge.
std::filesystem::path userDataFolder();
// $XDG_CONFIG_HOME/wobbleforge, by default ~/.config/wobbleforge.
std::filesystem::path userConfigFolder();
// $XDG_STATE_HOME/wobbleforge, by default ~/.local/state/wobbleforge.
std::filesystem::path userStateFolder();

// Creates `folder` (and its parents) readable and writable by the owner only. Empty on success,
// otherwise why it failed.
std::string createPrivateFolder(const std::filesystem::path& folder);

}  // namespace wf
