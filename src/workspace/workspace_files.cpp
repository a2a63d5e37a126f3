/*
 * Connects the text and binary readers and writers to files on disk. Opening a pack or a texture
 * script first sets up the data folders and the font, then parses, and gathers the diagnostics of
 * both in one report. Saving turns the workspace into bytes and hands them to an atomic file
 * write. The demo opener builds on the pack opener and adds the sounds its music needs.
 */
#include "workspace/workspace_files.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/printable.h"
#include "geometry/material_text.h"
#include "geometry/scene_text.h"
#include "pack/complex_pack.h"
#include "samplegen/sample_files.h"
#include "texgen/texture_script.h"
#include "workspace/music_sounds.h"
#include "workspace/resources.h"

namespace wf {

namespace fs = std::filesystem;

namespace {

void append(Diagnostics& to, const Diagnostics& more) {
  to.insert(to.end(), more.begin(), more.end());
}

OpenReport failedOpen(std::string message) {
  return {{{Diagnostic::Severity::kProblem, 0, std::move(message)}}, {}};
}

// Font and "LoadTGA" folders for a file opened from `file`.
bool attachResources(Workspace& ws, const fs::path& file, const std::optional<fs::path>& font,
                     std::string_view named, OpenReport& report) {
  setDataFolders(ws.textures, file);
  FontChoice choice = chooseFont(ws.textures, font, named);
  if (!choice.loaded.ok) {
    report.diagnostics.push_back({Diagnostic::Severity::kProblem, 0, choice.loaded.message});
    return false;
  }
  report.fontUsed = choice.used;
  append(report.diagnostics, choice.notes);
  return true;
}

}  // namespace

// Whichever marker comes first decides. With "fontname:" at 0 and the script header at 40 the
// bytes are a pack; with the header at 0 and "fontname:" at 300, inside a text, they are not. A
// font line without any script header also counts as a pack.
bool looksLikePack(std::string_view bytes) {
  const std::size_t font = bytes.find("fontname:");
  const std::size_t script = bytes.find("texture generation log");
  return font != std::string_view::npos && (script == std::string_view::npos || font < script);
}

OpenReport openPack(Workspace& ws, const fs::path& file, const OpenOptions& options) {
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return failedOpen(contents.message);
  return openPack(ws, file, contents.bytes, options);
}

OpenReport openPack(Workspace& ws, const fs::path& file, std::string_view bytes,
                    const OpenOptions& options) {
  if (!looksLikePack(bytes)) return failedOpen("not a pack: no \"fontname:\" line");
  OpenReport report;
  // A name with control characters is refused by the reader, which says so; the default font
  // stands in for it.
  const std::string named = packFontName(bytes).value_or("");
  // The font is settled before the pack is parsed, so when none can be loaded the function returns
  // with the scenes and textures not yet read.
  if (!attachResources(ws, file, options.font, hasControlCharacters(named) ? "" : named, report)) {
    return report;
  }
  PackReadResult read = readPack(ws, bytes, {options.withTextures});
  append(report.diagnostics, read.diagnostics);
  ws.fontFileName = read.fontFileName.empty() ? std::string(kDefaultFontFile) : read.fontFileName;
  return report;
}

// Reports only success or one message, so the diagnostics of a pack that opened with mere notes
// are not passed on.
Outcome<std::unique_ptr<Workspace>> openDemo(const fs::path& file, std::string_view bytes) {
  auto ws = std::make_unique<Workspace>();
  const OpenReport report = openPack(*ws, file, bytes, {});
  // The sounds its music is made of, from the sample pack beside it.
  static_cast<void>(openSamplePackBeside(*ws, file));
  // Neither the sample pack nor the sounds decide the outcome: a demo without them still opens,
  // and only the pack's own report is checked below.
  findMusicSounds(*ws, file.parent_path());
  if (!report.ok()) {
    // Notes can stand ahead of the problem in the report, so the first entry is not necessarily
    // the reason for the refusal.
    const auto problem = std::find_if(
        report.diagnostics.begin(), report.diagnostics.end(),
        [](const Diagnostic& d) { return d.severity == Diagnostic::Severity::kProblem; });
    return {Result::failure(problem != report.diagnostics.end() ? problem->message : "not a pack"),
            nullptr};
  }
  return {Result::success(), std::move(ws)};
}

Result savePack(const Workspace& ws, const fs::path& file) {
  return writeFileAtomically(file, writePack(ws));
}

OpenReport openTextureScript(Workspace& ws, const fs::path& file, std::string_view bytes,
                             const std::optional<fs::path>& font) {
  OpenReport report;
  if (!attachResources(ws, file, font, "", report)) return report;
  // A count of 1 is an empty command list. It is reset before the reader runs so that the script
  // replaces the slot's commands; it also means that a script with problems does not bring the old
  // list back.
  ws.textures.store.working.commandCount = 1;
  ws.textures.store.working.changedListCount = 0;
  append(report.diagnostics, readTextureScript(ws.textures.store, bytes).diagnostics);
  return report;
}

Result saveTextureScript(const Workspace& ws, const fs::path& file) {
  return writeFileAtomically(file, writeTextureScript(ws.textures.store));
}

OpenReport openSceneLayer(Workspace& ws, const fs::path&, std::string_view bytes) {
  OpenReport report;
  report.diagnostics = readSceneLayer(ws.scenes, bytes).diagnostics;
  return report;
}

Result saveSceneLayer(const Workspace& ws, const fs::path& file) {
  return writeFileAtomically(file, writeSceneLayer(ws.scenes));
}

Result openMaterial(Material& material, const fs::path& file) {
  const FileContents contents = readWholeFile(file);
  if (!contents.ok) return contents;
  // The line is parsed into a copy that starts as the present material, and the copy is assigned
  // only once no problem was found.
  Material read = material;
  const ReadResult result = readMaterialLine(read, contents.bytes);
  if (hasProblem(result.diagnostics)) return Result::failure(result.diagnostics.front().message);
  material = read;
  return Result::success();
}

Result saveMaterial(const Material& material, const fs::path& file) {
  return writeFileAtomically(file, writeMaterialLine(material));
}

// ".wsp" is a pack at any size and ".wsm" a single sample at any size. For other names a file must
// be larger than `kSingleSampleBytes` to be a pack; one of exactly that size is read as a single
// sample.
bool isSamplePackFile(const fs::path& file, std::size_t size) {
  const std::string extension = file.extension().string();
  return extension == ".wsp" || (extension != ".wsm" && size > kSingleSampleBytes);
}

OpenReport openSamples(Workspace& ws, const fs::path& file, std::string_view bytes) {
  OpenReport report;
  report.diagnostics = isSamplePackFile(file, bytes.size()) ? readSamplePack(ws.samples, bytes)
                                                            : readSingleSample(ws.samples, bytes);
  return report;
}

Result saveSamplePack(const Workspace& ws, const fs::path& file) {
  return writeFileAtomically(file, writeSamplePack(ws.samples));
}

// Only the last extension is exchanged, so "demo.v2.wsc" gives "demo.v2.wsp", and a name without
// one gets ".wsp" added. The file need not exist.
fs::path samplePackBeside(const fs::path& pack) {
  fs::path beside = pack;
  return beside.replace_extension(".wsp");
}

Result saveSingleSample(const Workspace& ws, const fs::path& file) {
  return writeFileAtomically(file, writeSingleSample(ws.samples));
}

}  // namespace wf
