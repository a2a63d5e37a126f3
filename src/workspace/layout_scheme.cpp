/*
 * Builds the default window layouts for a work area and converts a scheme to and from its fixed
 * 224 bytes. The defaults are tables of fractions, which defaultLayoutScheme scales to pixels
 * while it clears the hidden flag of each window listed. writeLayoutScheme and readLayoutScheme
 * must keep to one order (rectangles, pinned bytes, hidden bytes, two integers), so a change in
 * one needs the same change in the other.
 */
#include "workspace/layout_scheme.h"

#include <cstring>
#include <initializer_list>

namespace wf {

namespace {

// Least significant byte first on any machine: -2 becomes FE FF FF FF. Going through uint32_t
// keeps the sign out of the shifts.
void putInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) out += static_cast<char>((v >> (8 * b)) & 0xFF);
}

// The caller makes sure that four bytes can be read from `at`. The cast to uint8_t stops a byte of
// 0x80 or more from being sign-extended over the higher bytes.
int32_t getInt(std::string_view bytes, std::size_t at) {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + b])) << (8 * b);
  return static_cast<int32_t>(v);
}

}  // namespace

namespace {

// A window of a default scheme: its slot, its hidden flag, and its place as fractions of the
// work area (left, top, right, bottom).
struct DefaultPlace {
  int slot, hiddenFlag;
  double left, top, right, bottom;
};
constexpr int kTextureView = 0, kTextureEditor = 1, kView3d = 4, kObjects = 5, kMaterial = 6,
              kModifiers = 7, kSamples = 9, kTracker = 11;
constexpr int hiddenFlagOf(int slot) {
  switch (slot) {
    case kView3d:
      return 0;
    case kObjects:
      return 1;
    case kModifiers:
      return 2;
    case kTextureEditor:
      return 4;
    case kTextureView:
      return 5;
    case kMaterial:
      return 6;
    case kTracker:
      return 8;
    // kSamples ends up here, so a window added to the schemes needs a case of its own, or it would
    // clear the Sample generator's flag.
    default:
      return 9;
  }
}
constexpr DefaultPlace place(int slot, double left, double top, double right, double bottom) {
  return {slot, hiddenFlagOf(slot), left, top, right, bottom};
}

constexpr std::initializer_list<DefaultPlace> kAllWindows = {
    place(kTextureView, 0, 0, .24, .36), place(kTextureEditor, 0, .36, .24, 1),
    place(kView3d, .24, 0, .56, .62),    place(kTracker, .24, .62, .56, 1),
    place(kObjects, .56, 0, .8, .6),     place(kModifiers, .56, .6, .8, 1),
    place(kMaterial, .8, 0, 1, .4),      place(kSamples, .8, .4, 1, 1)};
constexpr std::initializer_list<DefaultPlace> kTextureWork = {
    place(kTextureView, 0, 0, .4, .5), place(kTextureEditor, 0, .5, .4, 1),
    place(kView3d, .4, 0, 1, .68), place(kMaterial, .4, .68, 1, 1)};
constexpr std::initializer_list<DefaultPlace> kSceneWork = {
    place(kView3d, 0, 0, .6, 1), place(kObjects, .6, 0, 1, .55), place(kModifiers, .6, .55, .8, 1),
    place(kMaterial, .8, .55, 1, 1)};
constexpr std::initializer_list<DefaultPlace> kTimeline = {
    place(kView3d, 0, 0, .62, .6), place(kObjects, .62, 0, 1, .6), place(kTracker, 0, .6, 1, 1)};
constexpr std::initializer_list<DefaultPlace> kSound = {
    place(kSamples, 0, 0, .4, 1), place(kView3d, .4, 0, 1, .5), place(kTracker, .4, .5, 1, 1)};

}  // namespace

LayoutScheme defaultLayoutScheme(int index, int width, int height) {
  // Only the views are copied here; the arrays behind them belong to the lists above and live as
  // long as the program.
  static constexpr std::initializer_list<DefaultPlace> kSchemes[kSchemeCount] = {
      kAllWindows, kTextureWork, kSceneWork, kTimeline, kSound};
  LayoutScheme scheme;
  // A window missing from the chosen table stays hidden, with an empty rectangle.
  scheme.hidden.fill(1);
  scheme.openedWindows = 1;  // every shown window at its full size
  for (const DefaultPlace& p : kSchemes[index < 0 || index >= kSchemeCount ? 0 : index]) {
    // Neighbours share their edges: rounded the same way, no two windows overlap.
    const auto x = [width](double f) { return static_cast<int32_t>(f * width + 0.5); };
    const auto y = [height](double f) { return static_cast<int32_t>(f * height + 0.5); };
    // With a width of 1366 the edge at .24 is 327.84, which becomes 328 both as the texture view's
    // right and as the 3D view's left.
    scheme.rectangles[p.slot] = {x(p.left), y(p.top), x(p.right), y(p.bottom)};
    scheme.hidden[p.hiddenFlag] = 0;
  }
  return scheme;
}

std::string schemeFileName(int index) {
  return "winpos" + std::to_string(index + 1) + ".wwp";
}

std::string writeLayoutScheme(const LayoutScheme& scheme) {
  std::string out;
  for (const LayoutScheme::Rectangle& r : scheme.rectangles) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) putInt(out, v);
  }
  // The 12 rectangles took 192 bytes; the two flag arrays bring that to 216 and the two integers
  // to 224.
  out.append(reinterpret_cast<const char*>(scheme.pinned.data()), scheme.pinned.size());
  out.append(reinterpret_cast<const char*>(scheme.hidden.data()), scheme.hidden.size());
  putInt(out, scheme.autofocusOff);
  putInt(out, scheme.openedWindows);
  return out;
}

Outcome<LayoutScheme> readLayoutScheme(std::string_view bytes) {
  Outcome<LayoutScheme> read;
  // This must come first: the reads below use fixed offsets up to byte 223.
  if (bytes.size() != kSchemeBytes) {
    read.message = "a layout scheme has 224 bytes, this file " + std::to_string(bytes.size());
    return read;
  }
  LayoutScheme& s = read.value;
  for (int slot = 0; slot < 12; ++slot) {
    const std::size_t at = 16 * static_cast<std::size_t>(slot);
    s.rectangles[slot] = {getInt(bytes, at), getInt(bytes, at + 4), getInt(bytes, at + 8),
                          getInt(bytes, at + 12)};
  }
  std::memcpy(s.pinned.data(), bytes.data() + 192, 12);
  std::memcpy(s.hidden.data(), bytes.data() + 204, 12);
  s.autofocusOff = getInt(bytes, 216);
  s.openedWindows = getInt(bytes, 220);
  read.ok = true;
  return read;
}

}  // namespace wf
