#pragma once
// A window layout scheme: where the editor's windows stand, which are hidden or pinned, and the
// autofocus and opened/zoomed settings. Five schemes are kept as files of exactly 224 bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace wf {

inline constexpr std::size_t kSchemeBytes = 224;
inline constexpr int kSchemeCount = 5;

struct LayoutScheme {
  struct Rectangle {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rectangle&) const = default;
  };
  // By slot: 0 texture view, 1 texture editor, 4 3D view, 5 Objects, 6 Material editor,
  // 7 Modifiers, 9 Sample generator, 11 Tracker; the other slots belong to no window. An empty
  // rectangle leaves its window where it stands.
  std::array<Rectangle, 12> rectangles{};
  std::array<uint8_t, 12> pinned{};  // by slot
  // In their own order: 0 3D view, 1 Objects, 2 Modifiers, 4 texture editor, 5 texture view,
  // 6 Material editor, 8 Tracker, 9 Sample generator.
  std::array<uint8_t, 12> hidden{};
  int32_t autofocusOff = 0;
  int32_t openedWindows = 0;
  bool operator==(const LayoutScheme&) const = default;
};

// The scheme used where the user has saved none, for a work area of this size: 0 every window
// side by side, 1 texture work, 2 scene work, 3 timeline and music, 4 sound. Windows tile the
// area without overlapping; the ones a task does not need are hidden.
LayoutScheme defaultLayoutScheme(int index, int width, int height);

// "winpos1.wwp" to "winpos5.wwp" for index 0 to 4.
std::string schemeFileName(int index);
std::string writeLayoutScheme(const LayoutScheme& scheme);
// Only a file of exactly 224 bytes is a scheme; anything else is refused and changes nothing.
Outcome<LayoutScheme> readLayoutScheme(std::string_view bytes);

}  // namespace wf
