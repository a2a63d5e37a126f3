/*
 * Opens packs and sounds into a workspace and turns each outcome into printed lines and a yes or
 * no. The open functions hand the core's report to reportOpen, so diagnostics are printed even
 * when the result is true.
 */
#include "cli/workspace_input.h"

#include "base/file_io.h"
#include "cli/messages.h"
#include "workspace/music_sounds.h"
#include "workspace/texture_regeneration.h"

namespace wf::cli {

namespace {

OpenOptions optionsWith(const std::optional<std::string>& font) {
  OpenOptions options;
  if (font) options.font = *font;
  return options;
}

}  // namespace

bool reportOpen(const std::string& file, const OpenReport& report) {
  reportDiagnostics(file, report.diagnostics);
  return report.ok();
}

bool openPackFile(Workspace& ws, const std::string& file, const std::optional<std::string>& font) {
  return reportOpen(file, openPack(ws, file, optionsWith(font)));
}

bool openPackBytes(Workspace& ws, const std::string& file, std::string_view bytes,
                   const std::optional<std::string>& font) {
  return reportOpen(file, openPack(ws, file, bytes, optionsWith(font)));
}

bool openPackSounds(Workspace& ws, const std::string& pack,
                    const std::optional<std::string>& samples) {
  // The path computed here only names the file in messages; the open call gets the pack's own
  // path.
  if (!samples) return reportOpen(samplePackBeside(pack).string(), openSamplePackBeside(ws, pack));
  // A named file that cannot be read ends here, before openSamples is given the workspace.
  const FileContents contents = readWholeFile(*samples);
  if (!contents.ok) {
    reportFailure(*samples, contents.message);
    return false;
  }
  return reportOpen(*samples, openSamples(ws, *samples, contents.bytes));
}

void regenerateSlots(Workspace& ws, const std::string& file, std::vector<int> slots) {
  TextureRegeneration(ws, std::move(slots)).runAll();
  reportDiagnostics(file, ws.textures.warnings);
  // Emptied once printed, so a later call on the same workspace does not repeat old warnings.
  ws.textures.warnings.clear();
}

}  // namespace wf::cli
