#pragma once
// The per-user folders (XDG base directories): data the user provides, state the program keeps
// (undo snapshots), configuration (recent packs, layouts).

#include <filesystem>

namespace wf {

// $XDG_DATA_HOME/wobbleforge, by default ~/.local/share/wobbleforge.
std::filesystem::path userDataFolder();

}  // namespace wf
