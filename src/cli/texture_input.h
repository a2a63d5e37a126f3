#pragma once
// Reads a ".wtx" script file into slot 0 of a workspace, reporting what went wrong.

#include <string>
#include <string_view>

#include "workspace/workspace.h"

namespace wf::cli {

// True when the script was read without problems; warnings and problems are on stderr.
bool loadTextureScriptFile(Workspace& workspace, const std::string& file);
// The same from the file's bytes, already read.
bool loadTextureScript(Workspace& workspace, const std::string& file, std::string_view bytes);

}  // namespace wf::cli
