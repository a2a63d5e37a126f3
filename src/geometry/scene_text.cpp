/*
 * Turns the scene tables into rows of decimal numbers and back. One table of rows drives both
 * directions: the writers encode each field through it and the readers decode through it, so the
 * two stay in the same order. The readers are templates over a stream with next() and count(),
 * which lets text and the exported arrays share them. Nothing but the counts tells where a row or
 * list ends, so a reader must consume exactly as many values as were stored, even those it has no
 * room for. Clone records come last, and the selections are settled once everything is read.
 */
#include "geometry/scene_text.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/array_elements.h"
#include "base/text_scan.h"

namespace wf {

namespace {

// The 23 rows of a scene, in stored order. Sizes and positions take two rows each.
enum class Encoding { kByte, kSizeHigh, kSizeLow, kPositionHigh, kPositionLow };
// One stored row. Only one of the two member pointers is set and the other is null; the encoding
// tells which, so kByte has to be tested before either is used.
struct Row {
  Encoding encoding;
  uint8_t SceneObject::*byteField;
  int16_t SceneObject::*wordField;
};

constexpr Row byteRow(uint8_t SceneObject::*field) {
  return {Encoding::kByte, field, nullptr};
}
constexpr Row wordRow(Encoding encoding, int16_t SceneObject::*field) {
  return {encoding, nullptr, field};
}

// The order is the stored format: moving a row makes existing texts read into the wrong fields.
// Each high row must stand directly before its low row, because decoding the high one overwrites
// the field. The loops that write and read rows repeat the 23.
const Row kRows[23] = {
    byteRow(&SceneObject::repeatU),
    byteRow(&SceneObject::repeatV),
    byteRow(&SceneObject::material),
    byteRow(&SceneObject::normalMode),
    byteRow(&SceneObject::gridU),
    byteRow(&SceneObject::gridV),
    wordRow(Encoding::kSizeHigh, &SceneObject::sizeX),
    wordRow(Encoding::kSizeLow, &SceneObject::sizeX),
    wordRow(Encoding::kSizeHigh, &SceneObject::sizeY),
    wordRow(Encoding::kSizeLow, &SceneObject::sizeY),
    wordRow(Encoding::kSizeHigh, &SceneObject::sizeZ),
    wordRow(Encoding::kSizeLow, &SceneObject::sizeZ),
    byteRow(&SceneObject::texture),
    byteRow(&SceneObject::kind),
    wordRow(Encoding::kPositionHigh, &SceneObject::x),
    wordRow(Encoding::kPositionLow, &SceneObject::x),
    wordRow(Encoding::kPositionHigh, &SceneObject::y),
    wordRow(Encoding::kPositionLow, &SceneObject::y),
    wordRow(Encoding::kPositionHigh, &SceneObject::z),
    wordRow(Encoding::kPositionLow, &SceneObject::z),
    byteRow(&SceneObject::blend),
    byteRow(&SceneObject::controlObject),
    byteRow(&SceneObject::controlMode),
};

// The last three rows end with two line feeds.
int lineFeedsAfterRow(int row) {
  // Rows 20 to 22 are blend, controlObject and controlMode. The extra line feed is layout only, as
  // the reader skips white space.
  return row >= 20 ? 2 : 1;
}

int encode(const Row& row, const SceneObject& o) {
  if (row.encoding == Encoding::kByte) return o.*row.byteField;
  const int v = o.*row.wordField;
  switch (row.encoding) {
    case Encoding::kSizeHigh:
      // Division rounds toward zero, so both parts carry the sign: -300 is stored as -1 and -44,
      // and reads back as -256 - 44.
      return v / 256;
    case Encoding::kSizeLow:
      return v - 256 * (v / 256);
    case Encoding::kPositionHigh:
      // Positions are shifted by 32768 first, so both parts lie in 0 to 255: -300 becomes 32468,
      // stored as 126 and 212, and reads back as (126 - 128) * 256 + 212.
      return (v + 32768) >> 8;
    case Encoding::kPositionLow:
      return (v + 32768) & 255;
    case Encoding::kByte:
      break;
  }
  return v;
}

// A high row sets the field, the following low row adds to it; everything keeps its low bits.
void decode(const Row& row, SceneObject& o, int32_t value) {
  if (row.encoding == Encoding::kByte) {
    o.*row.byteField = static_cast<uint8_t>(value);
    return;
  }
  int16_t& f = o.*row.wordField;
  // Unsigned arithmetic wraps where a damaged, very large number would overflow an int; the casts
  // then keep the low 16 bits.
  const uint32_t v = static_cast<uint32_t>(value);
  switch (row.encoding) {
    case Encoding::kSizeHigh:
      f = static_cast<int16_t>(v * 256u);
      break;
    case Encoding::kPositionHigh:
      f = static_cast<int16_t>((v - 128u) * 256u);
      break;
    case Encoding::kSizeLow:
    case Encoding::kPositionLow:
      // Adds to what the high row left, and a negative low part works too, since the sum is taken
      // modulo 65536.
      f = static_cast<int16_t>(static_cast<uint32_t>(f) + v);
      break;
    case Encoding::kByte:
      break;
  }
}

// The comma follows the last value of a row as well, because the reader finds the next value by
// looking behind a comma.
void put(std::string& out, int value) {
  out += std::to_string(value);
  out += ',';
}

// The count comes first, as the reader needs it to know the width of all the rows. A scene without
// objects gives "0," and 23 empty rows.
void writeObjectRows(std::string& out, const Scene& scene) {
  put(out, scene.objectCount);
  out += '\n';
  for (int r = 0; r < 23; ++r) {
    for (int i = 0; i < scene.objectCount; ++i) {
      put(out, encode(kRows[r], scene.objects[i]));
    }
    out.append(lineFeedsAfterRow(r), '\n');
  }
}

void writeModifierLines(std::string& out, const Scene& scene) {
  for (int i = 0; i < scene.objectCount; ++i) {
    const ModifierList& list = scene.modifiers[i];
    put(out, list.count);
    for (int e = 0; e < list.count; ++e) {
      const Modifier& m = list.entries[e];
      // p2 goes before p1; readModifierLines takes the six values in this same order.
      for (int v : {int(m.x), int(m.y), int(m.z), int(m.p2), int(m.p1), int(m.kind)}) put(out, v);
    }
    out += '\n';
  }
}

// cloneCount is written before cloneMode, the reverse of their order in CloneRecord. Without the
// seed a record has three values instead of four, so the reader must be given the same flag.
void writeCloneValues(std::string& out, const Scene& scene, bool withSeed) {
  for (int i = 0; i < scene.objectCount; ++i) {
    const CloneRecord& c = scene.clones[i];
    put(out, c.cloneCount);
    put(out, c.cloneMode);
    put(out, c.coeff1);
    if (withSeed) put(out, c.coeff2);
  }
}

// Reads the positional stream: skip white space, convert the number, continue behind the ",".
class NumberStream {
 public:
  NumberStream(std::string_view text, std::size_t position, Diagnostics& diagnostics)
      : text_(text), lines_(text), at_(position), diagnostics_(diagnostics) {}

  int32_t next() {
    const ScannedNumber n = scanNumber(text_, at_);
    // Searched from the start of the value, so anything between the number and its comma is passed
    // over.
    const std::size_t comma = text_.find(',', at_);
    if (comma == kNotFound) {
      if (!reportedEnd_) {
        reportedEnd_ = true;
        diagnostics_.push_back({Diagnostic::Severity::kProblem, lines_.lineOf(text_.size()),
                                "the scene text ends early; missing values read as 0"});
      }
      // Staying at the end makes each later call land here again, while the flag keeps it to one
      // report. A last number that lacks its comma is still returned.
      at_ = text_.size();
      return n.value;
    }
    at_ = comma + 1;
    return n.value;
  }
  // A count as stored: 0 to 255 (anything else is damage, clamped and reported). A count above
  // `capacity` is reported too; the caller reads the values beyond it and drops them.
  int count(int capacity, const char* what) {
    // Kept because next() moves on, and the report should name the line where the count was looked
    // for.
    const std::size_t start = at_;
    const int32_t n = next();
    const int stored = std::clamp<int32_t>(n, 0, 255);
    if (n != stored || stored > capacity) {
      diagnostics_.push_back({Diagnostic::Severity::kProblem, lines_.lineOf(start),
                              std::string(what) + " " + std::to_string(n) +
                                  " does not fit: there is room for " + std::to_string(capacity) +
                                  "; the rest is dropped"});
    }
    // May exceed the capacity on purpose: with room for 254 objects a stored 255 is returned as
    // 255, so the caller can step over the extra column. The caller does its own clamping for the
    // table.
    return stored;
  }
  // Moves behind the next `marker`; false (staying put) when there is none.
  bool skipTo(std::string_view marker) {
    const std::size_t found = text_.find(marker, at_);
    if (found == kNotFound) return false;
    at_ = found + marker.size();
    return true;
  }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  TextLines lines_;
  std::size_t at_;
  Diagnostics& diagnostics_;
  bool reportedEnd_ = false;
};

// A stored object count may exceed the table: its extra values are read into a spare record and
// dropped, so the rows stay aligned.
template <class Stream>
void readObjectRows(Stream& in, Scene& scene, int storedCount) {
  // Takes the columns past the last object slot. Its content is never used.
  SceneObject spare;
  for (int r = 0; r < 23; ++r) {
    for (int i = 0; i < storedCount; ++i) {
      decode(kRows[r], i < kMaxObjects ? scene.objects[i] : spare, in.next());
    }
  }
}

template <class Stream>
void readModifierLines(Stream& in, Scene& scene, int storedCount) {
  for (int i = 0; i < storedCount; ++i) {
    const int stored = in.count(kMaxModifiers, "modifier count");
    ModifierList spareList;
    ModifierList& list = i < kMaxObjects ? scene.modifiers[i] : spareList;
    // The table gets the clamped count while the loop below runs to the stored one. Entries behind
    // the new count keep their old content.
    list.count = static_cast<uint8_t>(std::min(stored, kMaxModifiers));
    for (int e = 0; e < stored; ++e) {
      Modifier spare;
      Modifier& m = e < kMaxModifiers ? list.entries[e] : spare;
      m.x = static_cast<int16_t>(in.next());
      m.y = static_cast<int16_t>(in.next());
      m.z = static_cast<int16_t>(in.next());
      m.p2 = static_cast<int16_t>(in.next());
      m.p1 = static_cast<int16_t>(in.next());
      m.kind = static_cast<uint8_t>(in.next());
    }
  }
}

template <class Stream>
void readCloneValues(Stream& in, Scene& scene, int storedCount, bool withSeed) {
  for (int i = 0; i < storedCount; ++i) {
    CloneRecord spare;
    CloneRecord& c = i < kMaxObjects ? scene.clones[i] : spare;
    c.cloneCount = static_cast<uint8_t>(in.next());
    c.cloneMode = static_cast<uint8_t>(in.next());
    c.coeff1 = static_cast<int16_t>(in.next());
    if (withSeed) c.coeff2 = static_cast<int16_t>(in.next());
  }
}

// Needed after each change of objectCount by a reader, since currentObject is not stored in the
// text and could point past the last object.
void settleSelection(Scene& scene) {
  if (scene.objectCount == 0) {
    scene.currentObject = 0;
  } else if (scene.currentObject >= scene.objectCount) {
    scene.currentObject = static_cast<uint8_t>(scene.objectCount - 1);
  }
}

void selectLastModifier(SceneTables& tables) {
  const Scene& s = tables.current();
  // An empty list gives -1, the value for no modifier selected. currentObject must be settled
  // before this is called.
  tables.currentModifier = s.modifiers[s.currentObject].count - 1;
}

}  // namespace

// The parts are grouped by kind, not by scene: object rows of all the scenes, then all modifier
// lists, then all clone records. The word "clones" is what readSceneText searches for.
std::string writeSceneText(const SceneTables& tables) {
  std::string out;
  put(out, tables.sceneCount);
  out += '\n';
  for (int s = 0; s < tables.sceneCount; ++s) writeObjectRows(out, tables.scenes[s]);
  out += '\n';
  for (int s = 0; s < tables.sceneCount; ++s) {
    writeModifierLines(out, tables.scenes[s]);
    out += '\n';
  }
  out += "\nclones\n";
  for (int s = 0; s < tables.sceneCount; ++s) {
    writeCloneValues(out, tables.scenes[s], true);
    out += '\n';
  }
  return out;
}

std::string writeSceneLayer(const SceneTables& tables) {
  std::string out;
  const Scene& scene = tables.current();
  // A layer starts right at the object count, with no scene count before it, so it cannot be read
  // as a scene text.
  writeObjectRows(out, scene);
  out += '\n';
  writeModifierLines(out, scene);
  out += "\nclones\n";
  writeCloneValues(out, scene, false);
  out += '\n';
  return out;
}

std::string writeSceneArrays(const SceneTables& tables) {
  std::string out;
  put(out, tables.sceneCount);
  out += '\n';
  for (int s = 0; s < tables.sceneCount; ++s) writeObjectRows(out, tables.scenes[s]);
  for (int s = 0; s < tables.sceneCount; ++s) {
    writeModifierLines(out, tables.scenes[s]);
    out += '\n';
  }
  // There is no "clones" marker here, as the clone values get an array of their own. The 0 fills
  // the place behind the last comma; reading goes by the counts and does not need it.
  out += "0};\nshort int clones_data[]={";
  for (int s = 0; s < tables.sceneCount; ++s) {
    writeCloneValues(out, tables.scenes[s], true);
    out += '\n';
  }
  out += "0};\n";
  return out;
}

// All scenes: counts, object rows and modifier lists from `in`, then the clone records from the
// stream `clonesBehind()` gives once the modifiers are read (none: the records stay as they were).
template <class Stream, class CloneStream>
void readScenes(SceneTables& tables, Stream& in, CloneStream&& clonesBehind) {
  // Scenes beyond the table are read into a spare scene and dropped.
  const int storedScenes = in.count(kSceneCount, "scene count");
  // On the heap because a Scene takes about 200 KB, mostly its 256 lists of 64 modifiers.
  auto spare = std::make_unique<Scene>();
  // The counts as stored, not as clamped: modifier lists and clone records come only after the
  // object rows of all scenes, and they too must be stepped through in full.
  std::vector<int> counts(storedScenes);
  auto sceneAt = [&](int s) -> Scene& { return s < kSceneCount ? tables.scenes[s] : *spare; };
  for (int s = 0; s < storedScenes; ++s) {
    counts[s] = in.count(kMaxObjects, "object count");
    sceneAt(s).objectCount = static_cast<uint8_t>(std::min(counts[s], kMaxObjects));
    readObjectRows(in, sceneAt(s), counts[s]);
  }
  for (int s = 0; s < storedScenes; ++s) readModifierLines(in, sceneAt(s), counts[s]);
  // Called only now because for text it moves the same stream on to the marker, which is right
  // only once the modifiers are consumed.
  if (auto* clones = clonesBehind()) {
    for (int s = 0; s < storedScenes; ++s) readCloneValues(*clones, sceneAt(s), counts[s], true);
  }
  // A stored count of 0 becomes 1, so that scene 0, made current below, lies inside the count.
  tables.sceneCount = static_cast<uint8_t>(std::clamp(storedScenes, 1, kSceneCount));
  // Covers the whole table, not just the scenes read. Slots behind the stored scenes are not
  // cleared.
  for (Scene& s : tables.scenes) settleSelection(s);
  tables.currentScene = 0;
  selectLastModifier(tables);
}

ReadResult readSceneText(SceneTables& tables, std::string_view text, std::size_t position) {
  ReadResult result;
  NumberStream in(text, position, result.diagnostics);
  // Without the marker the stream stays put, so the end position reported is the one behind the
  // modifiers.
  readScenes(tables, in, [&]() { return in.skipTo("clones") ? &in : nullptr; });
  result.end = in.position();
  return result;
}

void readSceneArrays(SceneTables& tables, std::span<const int16_t> geo,
                     std::span<const int16_t> clones, Diagnostics& diagnostics) {
  ArrayElements<int16_t> in(geo, "geo", diagnostics);
  ArrayElements<int16_t> cloneValues(clones, "clones_data", diagnostics);
  // The clone values are a separate stream that starts at its own first element, so there is
  // nothing to search for.
  readScenes(tables, in, [&]() { return &cloneValues; });
}

ReadResult readSceneLayer(SceneTables& tables, std::string_view text, std::size_t position) {
  ReadResult result;
  NumberStream in(text, position, result.diagnostics);
  // The layer goes into whichever scene is current; the scene count, the current scene and the
  // other scenes are left alone.
  Scene& scene = tables.current();
  const int count = in.count(kMaxObjects, "object count");
  scene.objectCount = static_cast<uint8_t>(std::min(count, kMaxObjects));
  readObjectRows(in, scene, count);
  readModifierLines(in, scene, count);
  if (in.skipTo("clones")) readCloneValues(in, scene, count, false);
  settleSelection(scene);
  // Comes after settleSelection, since it looks up the list of the current object.
  selectLastModifier(tables);
  result.end = in.position();
  return result;
}

}  // namespace wf
