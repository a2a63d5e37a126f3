/*
 * Checks and loads the glyph bitmap, and edits the text that is drawn with it.
 */
#include "texgen/font.h"

#include <algorithm>

namespace wf {

Result parseFont(std::string_view bytes, FontBitmap& font) {
  if (bytes.size() < kFontBytes) {
    return Result::failure("font file too short: " + std::to_string(bytes.size()) + " of " +
                           std::to_string(kFontBytes) + " bytes");
  }
  // The length check above must come first, since this reads kFontHeader.size() bytes. The font is
  // written only after both checks; bytes past kFontBytes are ignored.
  if (!std::equal(kFontHeader.begin(), kFontHeader.end(), bytes.begin(),
                  [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); })) {
    return Result::failure("not a font: a 16 x 640 monochrome WBMP is expected");
  }
  std::copy_n(bytes.begin(), kFontBytes, font.begin());
  return Result::success();
}

std::string typedText(std::string_view text, char key, bool backspace, std::size_t capacity) {
  std::string typed(text);
  if (backspace) {
    if (!typed.empty()) typed.pop_back();
    return typed;
  }
  const char c = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  // One byte of the capacity stays free: 16 allows 15 characters.
  if ((c == ' ' || glyphIndex(c) >= 0) && typed.size() + 1 < capacity) typed.push_back(c);
  return typed;
}

}  // namespace wf
