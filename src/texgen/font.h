#pragma once
// The bitmap font "DrwTxt" draws with: a 5-byte header, then 40 glyphs of 16 x 16 pixels, two
// bytes per row, the first byte's top bit the leftmost pixel.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace wf {

inline constexpr int kFontGlyphCount = 40;
inline constexpr int kFontHeaderBytes = 5;
inline constexpr int kFontBytes = kFontHeaderBytes + kFontGlyphCount * 32;  // 1,285

using FontBitmap = std::array<uint8_t, kFontBytes>;

// The header of a 16 x 640 monochrome WBMP: type 0, fixed header 0, width 16, height 640 (as a
// multi-byte integer: 0x85 0x00).
inline constexpr std::array<uint8_t, kFontHeaderBytes> kFontHeader = {0x00, 0x00, 0x10, 0x85, 0x00};

// The characters with a glyph, in glyph order.
inline constexpr std::string_view kFontCharacters = "!?.,0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Glyph number of a character, or -1 for characters without a glyph (the space among them).
inline int glyphIndex(char c) {
  const auto i = kFontCharacters.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Row r (0 = first stored) of glyph g as a 16-bit value, bit 15 the leftmost pixel.
inline int glyphRow(const FontBitmap& font, int g, int r) {
  const std::size_t at = kFontHeaderBytes + 32 * g + 2 * r;
  return (font[at] << 8) | font[at + 1];
}

// A text typed for "DrwTxt" after key `key` (Latin-1) or Backspace: letters are upper-cased, a
// character of the font or a space is appended while the text stays below `capacity` bytes, other
// keys change nothing.
std::string typedText(std::string_view text, char key, bool backspace, std::size_t capacity);

// Takes a font file's bytes: a 16 x 640 monochrome WBMP of at least 1,285 bytes. On failure the
// font is left as it was and the reason returned.
Result parseFont(std::string_view bytes, FontBitmap& font);

}  // namespace wf
