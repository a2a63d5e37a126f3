#include "cli/pack_input.h"

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/texture_services.h"
#include "pack/complex_pack.h"

namespace wf::cli {

bool isPack(std::string_view bytes) {
  // A pack starts with its font line and holds texture scripts behind it; a script starts with its
  // header, so a "fontname:" in a script's DrwTxt text comes after the header and is no marker.
  const std::size_t font = bytes.find("fontname:");
  const std::size_t script = bytes.find("texture generation log");
  return font != std::string_view::npos && (script == std::string_view::npos || font < script);
}

bool loadPackBytes(Workspace& ws, const std::string& file, std::string_view bytes,
                   const std::optional<std::string>& font, Pixels pixels) {
  // The font comes first: the textures regenerated during the load draw their text with it.
  if (!attachTextureServices(ws.textures, font, file, packFontName(bytes).value_or(""))) {
    return false;
  }
  const PackReadResult read = readPack(ws, bytes, {true, pixels == Pixels::kRegenerate, nullptr});
  ws.fontFileName = read.fontFileName.empty() ? std::string(kDefaultFontFile) : read.fontFileName;
  reportOperationMessages(ws.textures, file);
  return !reportDiagnostics(file, read.diagnostics);
}

bool loadPackFile(Workspace& ws, const std::string& file, const std::optional<std::string>& font,
                  Pixels pixels) {
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) {
    reportFailure(file, contents.error);
    return false;
  }
  if (!isPack(contents.bytes)) {
    reportFailure(file, "not a pack: no \"fontname:\" line");
    return false;
  }
  return loadPackBytes(ws, file, contents.bytes, font, pixels);
}

}  // namespace wf::cli
