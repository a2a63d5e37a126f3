/*
 * Turns the workspace into one pack text and back. Sections are written in a fixed order, and the
 * reader looks for each marker only behind the section before it, so both sides must keep that
 * order. A missing section ends the reading with a diagnostic, while everything read up to then is
 * already in the workspace. The readers' helpers share a PackReport, which gathers the diagnostics
 * and turns text positions into line numbers.
 */
#include "pack/complex_pack.h"

#include <algorithm>

#include "base/printable.h"
#include "base/text_scan.h"
#include "geometry/material_text.h"
#include "geometry/scene_text.h"
#include "texgen/texture_script.h"

namespace wf {

namespace {

constexpr std::string_view kFontMarker = "fontname:";
constexpr int kStoredMaterials = 255;
constexpr int kStoredTextureSlots = 254;
// The text holds 254 texture entries but only the first 250 are read into slots; trackSearchStart
// steps over all 254.
constexpr int kReadTextureSlots = 250;

// Finds `marker` and then the "_" that ends it, at or behind `from`; the section body starts two
// characters behind the "_" (behind it and its line feed).
std::size_t sectionBody(std::string_view text, std::string_view marker, std::size_t from) {
  // For "section:geometry_" at position 0 the underscore is at 16 and the body starts at 18. The
  // result is held to the text's size, in case the text ends right behind the underscore.
  const std::size_t at = text.find(marker, from);
  if (at == kNotFound) return kNotFound;
  const std::size_t underscore = text.find('_', at);
  return underscore == kNotFound ? kNotFound : std::min(underscore + 2, text.size());
}

// What the pack's readers report into, with one line counter for the whole text.
struct PackReport {
  PackReadResult& result;
  TextLines lines;
};

void problem(PackReport& report, std::size_t at, std::string message) {
  report.result.diagnostics.push_back(
      {Diagnostic::Severity::kProblem, report.lines.lineOf(at), std::move(message)});
}

void addDiagnostics(PackReadResult& r, const Diagnostics& more, const char* section) {
  for (const Diagnostic& d : more)
    r.diagnostics.push_back({d.severity, d.line, std::string(section) + ": " + d.message});
}

// An empty slot's entry: size, kind and name only.
void readEmptySlot(TextureStore& store, std::string_view text, std::size_t p, PackReport& report) {
  // Each field is searched for from the one before it, so without a kind the name is not looked
  // for either, and without a size nothing is changed.
  TextureSlot& slot = store.currentSlot();
  const std::size_t size = text.find("tsize=", p);
  if (size == kNotFound) return;
  // The size goes into the working copy as well as the slot, because readTextures copies it from
  // there afterwards. A size of 0 becomes 1.
  store.working.size = std::clamp(scanNumber(text, size + 6).value, 1, kMaxTextureSize);
  const std::size_t kind = text.find("ttype=", size);
  if (kind != kNotFound) slot.kind = std::clamp(scanNumber(text, kind + 6).value, 0, 2);
  const std::size_t name = kind == kNotFound ? kNotFound : text.find("tname=", kind);
  if (name != kNotFound) {
    const std::size_t end = std::min(text.find(';', name + 6), text.size());
    const std::string_view value =
        text.substr(name + 6, std::min<std::size_t>(end - (name + 6), 99));
    if (!slot.setNameFromFile(value)) {
      report.result.diagnostics.push_back({Diagnostic::Severity::kWarning,
                                           report.lines.lineOf(name),
                                           std::string(TextureSlot::kRefusedNameMessage)});
    }
  }
  slot.size = store.working.size;
}

// Behind the end line ("end" alone on its line) of the entry at p, or kNotFound.
std::size_t behindEntry(std::string_view text, std::size_t p) {
  // The line feed in front keeps a line that merely finishes in "end" from matching. A match at
  // 100 gives 105, the start of the next entry.
  const std::size_t end = text.find("\nend\n", p);
  return end == kNotFound ? kNotFound : end + 5;
}

// Where the track tail starts: behind all 254 texture entries, so a texture name holding
// "track_" cannot be taken for it; from the texture data on when the entries are damaged.
std::size_t trackSearchStart(std::string_view text, std::size_t textures) {
  // Counts end lines in the text itself, so the track is found whether or not the textures were
  // read into slots.
  std::size_t p = textures;
  for (int i = 0; i < kStoredTextureSlots; ++i) {
    p = behindEntry(text, p);
    if (p == kNotFound) return textures;
  }
  return p;
}

void readTextures(Workspace& ws, std::string_view text, std::size_t start, PackReport& report) {
  PackReadResult& r = report.result;
  TextureStore& store = ws.textures.store;
  std::size_t p = start;
  for (int i = 0; i < kReadTextureSlots; ++i) {
    if (p >= text.size()) {
      problem(report, p, "texture data ends before slot " + std::to_string(i));
      break;
    }
    // The slot must be current before its entry is read, since readEmptySlot fills the current
    // slot and the working copy.
    store.switchSlot(i);
    store.working.commandCount = 1;
    // An entry starts with its command count. An empty list counts 1, so a script follows only
    // from 2 on.
    if (scanNumber(text, p).value >= 2) {
      const ReadResult read = readTextureScript(store, text, p, &report.lines);
      for (const Diagnostic& d : read.diagnostics) {
        r.diagnostics.push_back(
            {d.severity, d.line, "texture " + std::to_string(i) + ": " + d.message});
      }
    } else {
      readEmptySlot(store, text, p, report);
    }
    TextureSlot& slot = store.currentSlot();
    // Brings the slot in line with the working copy before its size is used for the device
    // texture.
    slot.commandCount = store.working.commandCount;
    slot.size = store.working.size;
    if (slot.kind == kKindNormal || slot.kind == kKindRenderTarget) {
      recreateTextureCopy(ws.deviceTextures, i, slot.size, slot.kind);
    }
    // Searched from the start of the entry, not from where its reader stopped, so a damaged script
    // does not shift the slots behind it.
    p = behindEntry(text, p);
    if (p == kNotFound) {
      problem(report, text.size(), "texture " + std::to_string(i) + " has no end line");
      break;
    }
  }
}

}  // namespace

void resetClones(SceneTables& tables) {
  Scene& s = tables.current();
  for (int o = 0; o < s.objectCount; ++o) {
    const CloneRecord rec = s.clones[o];
    if (rec.cloneCount == 0) continue;
    const int m = s.modifiers[o].count;
    // A leader at 4 with 3 clones covers slots 5 to 7. The slot limit stops a count that would run
    // past the table.
    for (int t = o + 1; t <= o + rec.cloneCount && t < kObjectSlots; ++t) {
      // In mode 6 the clone's object stays as it is and only its modifiers are blanked. In other
      // modes the object is reset except for its two control fields.
      if (rec.cloneMode != 6) {
        SceneObject& clone = s.objects[t];
        SceneObject blank;
        blank.controlObject = clone.controlObject;
        blank.controlMode = clone.controlMode;
        clone = blank;
      }
      ModifierList& list = s.modifiers[t];
      std::fill_n(list.entries.begin(), m, Modifier{});
      // With 3 modifiers on the leader, a clone that also has 3 drops to none, while one with 5
      // keeps its count and has its first 3 entries blanked.
      if (list.count == m) list.count = 0;
    }
  }
}

std::string writePack(const Workspace& ws) {
  SceneTables scenes = ws.scenes;
  resetClones(scenes);
  std::string out = "fontname:[" + ws.fontFileName + "]\n";
  out += "section:geometry_\n" + writeSceneText(scenes);
  out += "section:materials_\n";
  // The lines carry no number of their own: readPack reads exactly as many, one behind the other,
  // so both loops must use the same count.
  for (int m = 0; m < kStoredMaterials; ++m) out += writeMaterialLine(ws.materials.materials[m]);
  out += "section:rendersettings_\n" + writeCameraSection(ws.cameras);
  out += "section:texturedata_\n";
  // The slot being edited is written as it stands, with its whole list.
  for (int t = 0; t < kStoredTextureSlots; ++t) {
    const TextureSlot slot = ws.textures.store.storedSlot(t);
    // The count goes first because readTextures decides by it whether a script follows.
    out += std::to_string(slot.commandCount) + ",";
    out += writeTextureScript(slot);
  }
  out += writeTrackSection(ws.track);
  return out;
}

std::optional<std::string> packFontName(std::string_view bytes) {
  const std::size_t marker = bytes.find(kFontMarker);
  if (marker == kNotFound) return std::nullopt;
  // The name follows the marker's bracket; a name longer than 99 characters is cut to 99.
  const std::size_t start = std::min(marker + kFontMarker.size() + 1, bytes.size());
  // In "fontname:[abc]" the name runs from 10 to 13. Without a closing bracket it runs on to the
  // end of the text, within the same limit.
  const std::size_t end = std::min(bytes.find(']', start), bytes.size());
  return std::string(bytes.substr(start, std::min<std::size_t>(end - start, 99)));
}

PackReadResult readPack(Workspace& ws, std::string_view text, const PackReadOptions& options) {
  PackReadResult r;
  PackReport report{r, TextLines(text)};
  TextureStore& store = ws.textures.store;
  if (options.withTextures) {
    // Emptied up front, so a slot the pack does not fill is left with an empty list instead of its
    // earlier commands.
    for (int t = 0; t < kTextureSlotCount; ++t) store.slots[t].commandCount = 1;
    store.working.commandCount = 1;
  }
  const std::optional<std::string> font = packFontName(text);
  if (!font) {
    problem(report, 0, "not a pack: no \"fontname:\" line");
    return r;
  }
  r.fontFileName = *font;
  if (hasControlCharacters(*font)) {
    r.diagnostics.push_back({Diagnostic::Severity::kWarning, 1,
                             "font name with control characters; the default font is used"});
    r.fontFileName.clear();
  }

  const std::size_t geometry = sectionBody(text, "section:geometry", text.find(kFontMarker));
  if (geometry == kNotFound) {
    problem(report, text.size(), "no geometry section");
    return r;
  }
  addDiagnostics(r, readSceneText(ws.scenes, text, geometry).diagnostics, "geometry");

  std::size_t p = sectionBody(text, "section:materials", geometry);
  if (p == kNotFound) {
    problem(report, text.size(), "no materials section");
    return r;
  }
  // Each line starts where the reader stopped in the one before. A damaged line is reported and
  // the loop goes on.
  for (int m = 0; m < kStoredMaterials; ++m) {
    const ReadResult read = readMaterialLine(ws.materials.materials[m], text, p, &report.lines);
    if (!read.diagnostics.empty()) {
      addDiagnostics(r, read.diagnostics, ("material " + std::to_string(m)).c_str());
    }
    p = read.end;
  }
  ws.materials.current = 0;

  const std::size_t cameras = sectionBody(text, "section:rendersettings", p);
  if (cameras == kNotFound || !readCameraSection(ws.cameras, text, cameras)) {
    problem(report, text.size(), "no camera section");
    return r;
  }
  const std::size_t textures = sectionBody(text, "section:texturedata", cameras);
  if (textures == kNotFound) {
    problem(report, text.size(), "no texture data section");
    return r;
  }
  // Leaving the textures out skips only this step; the track behind them is still read.
  if (options.withTextures) readTextures(ws, text, textures, report);
  const Diagnostics track =
      readTrackSection(ws.track, text, trackSearchStart(text, textures), &report.lines);
  r.diagnostics.insert(r.diagnostics.end(), track.begin(), track.end());
  const Scene& s = ws.scenes.current();
  // Selects the last modifier of the current object, or -1 when it has none.
  ws.scenes.currentModifier = s.modifiers[s.currentObject].count - 1;
  return r;
}

}  // namespace wf
