/*
 * Reads a texture script into a workspace, from a file or from bytes already in memory, and sends
 * read failures and diagnostics to the same reporting functions.
 */
#include "cli/texture_input.h"

#include "base/file_io.h"
#include "cli/arguments.h"
#include "texgen/texture_script.h"

namespace wf::cli {

bool loadTextureScriptFile(Workspace& workspace, const std::string& file) {
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) {
    reportFailure(file, contents.error);
    return false;
  }
  return loadTextureScript(workspace, file, contents.bytes);
}

bool loadTextureScript(Workspace& workspace, const std::string& file, std::string_view bytes) {
  TextureStore& store = workspace.textures.store;
  // Reset before the read, so the count does not carry over from earlier content.
  store.working.commandCount = 1;
  const ScriptReadResult result = readTextureScript(store, bytes);
  return !reportDiagnostics(file, result.diagnostics);
}

}  // namespace wf::cli
