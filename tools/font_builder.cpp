// Writes Wobbleforge's font file (a 16 x 640 monochrome WBMP, 1,285 bytes) from the glyph table.
// usage: font_builder OUT.wbmp

#include <cstdio>
#include <string>

#include "base/file_io.h"
#include "font_glyphs.h"
#include "texgen/font.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_builder OUT.wbmp\n");
    return 2;
  }
  std::string bytes(wf::kFontHeader.begin(), wf::kFontHeader.end());
  for (std::size_t g = 0; g < wf::tools::kGlyphs.size(); ++g) {
    const wf::tools::GlyphArt& glyph = wf::tools::kGlyphs[g];
    if (glyph.character != wf::kFontCharacters[g]) {
      std::fprintf(stderr, "font_builder: glyph %zu is '%c', expected '%c'\n", g, glyph.character,
                   wf::kFontCharacters[g]);
      return 1;
    }
    // Each art cell becomes 2 x 2 pixels; a row's 16 pixels are two bytes, leftmost pixel in the
    // first byte's top bit.
    for (std::string_view art : glyph.rows) {
      unsigned row = 0;
      for (std::size_t c = 0; c < 8; ++c) {
        if (art[c] == '#') row |= 3u << (14 - 2 * c);
      }
      for (int twice = 0; twice < 2; ++twice) {
        bytes += static_cast<char>(row >> 8);
        bytes += static_cast<char>(row & 0xff);
      }
    }
  }
  const wf::Result written = wf::writeFileAtomically(argv[1], bytes);
  if (!written.ok) {
    std::fprintf(stderr, "font_builder: %s: %s\n", argv[1], written.message.c_str());
    return 1;
  }
  return 0;
}
