#pragma once
// Reads a ".wsc" pack into a workspace for the CLI commands, reporting what went wrong.

#include <optional>
#include <string>
#include <string_view>

#include "workspace/workspace.h"

namespace wf::cli {

// Packs begin with their font line; scene layers and scripts never hold it.
bool isPack(std::string_view bytes);

enum class Pixels { kRegenerate, kSkip };

// Loads the pack and its font (or FONT), and regenerates its textures unless the command needs
// only their command lists. False when the file cannot be read or is damaged; the problems are on
// stderr.
bool loadPackFile(Workspace& ws, const std::string& file, const std::optional<std::string>& font,
                  Pixels pixels = Pixels::kRegenerate);
// The same from bytes already read.
bool loadPackBytes(Workspace& ws, const std::string& file, std::string_view bytes,
                   const std::optional<std::string>& font, Pixels pixels = Pixels::kRegenerate);

}  // namespace wf::cli
