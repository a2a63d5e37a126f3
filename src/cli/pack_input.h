#pragma once
// Reads a ".wsc" pack into a workspace for the CLI commands, reporting what went wrong.

#include <optional>
#include <string>
#include <string_view>

#include "app/workspace.h"

namespace wf::cli {

// Packs begin with their font line; scene layers and scripts never hold it.
bool isPack(std::string_view bytes);

// Loads the pack, its font (or FONT) and regenerates its textures. False when the file cannot be
// read or is damaged; the problems are on stderr.
bool loadPackFile(Workspace& ws, const std::string& file, const std::optional<std::string>& font);
// The same from bytes already read.
bool loadPackBytes(Workspace& ws, const std::string& file, std::string_view bytes,
                   const std::optional<std::string>& font);

}  // namespace wf::cli
