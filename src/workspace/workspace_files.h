#pragma once
// Opening and saving the workspace's files, shared by the editor and the CLI: packs, texture
// scripts, scene layers, single materials and samples. Nothing here prints or asks: opening
// returns a report (the readers' diagnostics, the font used, what could not be done), saving a
// Result, and the caller shows them. Opening reads and checks; textures are regenerated
// afterwards, slot by slot (texture_regeneration.h), so a damaged file is refused before any
// work is spent on it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/result.h"
#include "model/workspace.h"

namespace wf {

struct OpenReport {
  Diagnostics diagnostics;  // in reading order; lines count in the opened file
  std::string fontUsed;     // the font file "DrwTxt" draws with, "" when none could be had
  bool ok() const { return !hasProblem(diagnostics); }
};

struct OpenOptions {
  bool withTextures = true;  // "Load pack without textures" keeps the texture table
  std::optional<std::filesystem::path> font;  // a font file instead of the one the pack names
};

// A pack starts with its font line and holds texture scripts behind it; a texture script starts
// with its header, so a "fontname:" in a script's DrwTxt text is no marker.
bool looksLikePack(std::string_view bytes);

// Reads a pack into `ws`, which should be a fresh workspace: the editor puts it in place of the
// open one only when the report is ok. Sets up the font and the "LoadTGA" folders.
OpenReport openPack(Workspace& ws, const std::filesystem::path& file, const OpenOptions& options);
OpenReport openPack(Workspace& ws, const std::filesystem::path& file, std::string_view bytes,
                    const OpenOptions& options);
Result savePack(const Workspace& ws, const std::filesystem::path& file);
// A workspace of its own for the player or a video export, from the pack's bytes; its textures
// are made by whoever renders it (through its own renderer). Null, with the first problem as the
// reason, when the bytes are no pack.
Outcome<std::unique_ptr<Workspace>> openDemo(const std::filesystem::path& file,
                                             std::string_view bytes);

// A texture script into the current slot (its command list replaced), as "Load texture" does;
// the font is the default one or `font`.
OpenReport openTextureScript(Workspace& ws, const std::filesystem::path& file,
                             std::string_view bytes,
                             const std::optional<std::filesystem::path>& font = std::nullopt);
Result saveTextureScript(const Workspace& ws, const std::filesystem::path& file);

// A scene layer replaces the current scene.
OpenReport openSceneLayer(Workspace& ws, const std::filesystem::path& file, std::string_view bytes);
Result saveSceneLayer(const Workspace& ws, const std::filesystem::path& file);

// A single material (".wmt"): a damaged file leaves the material as it was.
Result openMaterial(Material& material, const std::filesystem::path& file);
Result saveMaterial(const Material& material, const std::filesystem::path& file);

// A sample pack (".wsp", all samples) or a single sample (".wsm", into the current sample). The
// extension decides, so a damaged pack is reported as a damaged pack; other names go by size.
bool isSamplePackFile(const std::filesystem::path& file, std::size_t size);
OpenReport openSamples(Workspace& ws, const std::filesystem::path& file, std::string_view bytes);
Result saveSamplePack(const Workspace& ws, const std::filesystem::path& file);
// The sample pack that goes with a workspace: NAME.wsp beside NAME.wsc. The sounds of its song's
// instruments are looked for there.
std::filesystem::path samplePackBeside(const std::filesystem::path& pack);
Result saveSingleSample(const Workspace& ws, const std::filesystem::path& file);

}  // namespace wf
