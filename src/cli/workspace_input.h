#pragma once
// Opening workspace files for the CLI's commands: the core opens and checks them, this prints what
// it reported (a few lines at most, escaped) and regenerates only the textures a command needs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/workspace.h"
#include "workspace/workspace_files.h"

namespace wf::cli {

// Prints the report's diagnostics; true when nothing in it is a problem.
bool reportOpen(const std::string& file, const OpenReport& report);

// Reads and checks a pack; false (with the reasons printed) when it cannot be used.
bool openPackFile(Workspace& ws, const std::string& file, const std::optional<std::string>& font);
bool openPackBytes(Workspace& ws, const std::string& file, std::string_view bytes,
                   const std::optional<std::string>& font);

// Reads the sounds the pack's song may be made from into ws.samples: `samples` when given (a
// sample pack or a single sample), else the sample pack beside the pack when there is one. False
// (with the reason printed) when the named file cannot be used.
bool openPackSounds(Workspace& ws, const std::string& pack,
                    const std::optional<std::string>& samples);

// Regenerates `slots` as the pack loader does, then prints what the operations could not do.
void regenerateSlots(Workspace& ws, const std::string& file, std::vector<int> slots);

}  // namespace wf::cli
