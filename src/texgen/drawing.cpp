/*
 * Draws shapes, glows, sprites and text over the picture of the stage before, with parameters
 * taken from run.p. Box, disc and glow geometry arrives in 255ths or 256ths of the texture side
 * and is scaled by run.size; text scales only its starting point. All but the glow first copy the
 * previous stage into the target and then change pixels there, while the glow reads the previous
 * stage and writes the target in one pass.
 */
#include "texgen/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/arithmetic.h"
#include "base/parallel_rows.h"
#include "texgen/font.h"
#include "texgen/pixels.h"
#include "texgen/rotozoom.h"

namespace wf {

namespace {
inline uint8_t* pixelAt(uint8_t* image, int x, int y, int s) {
  return image + 4 * (static_cast<std::size_t>(y) * s + x);
}
}  // namespace

void runBox(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  // p[1] and p[2] are the centre. At s = 256, p[1] = 128 and p[3] = 64 give x0 = 96 and w = 64, so
  // columns 96 to 159 are filled; the loop bounds clip the rest.
  const int x0 = ((run.p[1] - run.p[3] / 2) * s) / 255, y0 = ((run.p[2] - run.p[4] / 2) * s) / 255;
  const int w = (s * run.p[3]) / 255, h = (s * run.p[4]) / 255;
  for (int y = std::max(0, y0); y < std::min(s, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(s, x0 + w); ++x) {
      setRGB(pixelAt(run.target, x, y, s), static_cast<uint8_t>(run.p[5]),
             static_cast<uint8_t>(run.p[6]), static_cast<uint8_t>(run.p[7]));
    }
  }
}

void runCircle(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const int cx = (s * run.p[1]) / 255, cy = (s * run.p[2]) / 255, r = (s * run.p[3]) / 255;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      // The rim itself is left out, so a radius that scales to 0 draws nothing.
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) >= r * r) continue;
      setRGB(pixelAt(run.target, x, y, s), static_cast<uint8_t>(run.p[4]),
             static_cast<uint8_t>(run.p[5]), static_cast<uint8_t>(run.p[6]));
    }
  }
}

void runAddParticle(OperationRun& run) {
  const int s = run.size;
  const double cx = s * run.p[1] / 256.0, cy = s * run.p[2] / 256.0, r = s * run.p[6] / 256.0;
  // Colour terms in byte order B, G, R.
  const double term[3] = {(run.p[5] - 128) * 1.984375, (run.p[4] - 128) * 1.984375,
                          (run.p[3] - 128) * 1.984375};
  const int fade = run.p[7];
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < s; ++x) {
        const double d = std::min(r, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)));
        // Capping d at r makes k fall to 0 at the rim and stay there. With r = 64 and fade = 16
        // the centre gets 64 * 64 * 16 / 1024 / 65 = 0.98.
        const double k = std::min(1.0, (r - d) * r * fade / 1024 / (r + 1));
        const uint8_t* in = pixelAt(run.previous, x, y, s);
        uint8_t* out = pixelAt(run.target, x, y, s);
        for (int c = 0; c < 3; ++c) {
          // A colour parameter of 128 has term 0; lower ones darken, hence both clamp ends.
          out[c] = static_cast<uint8_t>(std::clamp(in[c] + k * term[c], 0.0, 255.0));
        }
      }
    }
  });
}

void runAddSprite(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  // Any stage may be named, even one past this list; beyond the store it is the last one held.
  const int m = std::min(std::max(1, run.p[3]), maxCommandCount(s));
  uint8_t* sprite = run.gen.store.scratch();
  // The scratch area holds two images in a row: the sprite's source, then its placed result.
  uint8_t* placed = sprite + run.imageBytes();
  std::memcpy(sprite, run.gen.store.stage(m), run.imageBytes());
  sampleRotoZoom(sprite, placed, s, {run.p[1], run.p[2], run.p[5], run.p[4], 64, 64});
  for (std::size_t i = 0; i < run.imageBytes(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      run.target[i + c] = static_cast<uint8_t>(std::min(255, run.target[i + c] + placed[i + c]));
    }
  }
}

void runDrwTxt(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const FontBitmap& font = run.gen.font;
  const int px = (s * run.p[1]) / 256, py = (s * run.p[2]) / 256;
  // Glyph pixels reach y + 16, so this keeps the lowest one on row s - 1.
  const int y = std::min(py, s - 17);
  // A preview past the last command entry has no text to draw.
  if (run.stage >= kCommandEntryCount) return;
  const std::string_view text = run.gen.store.currentSlot().commands[run.stage].textView();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int g = glyphIndex(text[i]);
    const int pen = px + static_cast<int>(i) * run.p[3];
    // Characters without a glyph (the space among them) only take their place.
    if (g < 0 || pen > s - 17) continue;
    for (int row = 0; row < 16; ++row) {
      const int bits = glyphRow(font, g, row);
      for (int b = 0; b < 16; ++b) {
        // Bit 15 lands at pen + 1 and bit 0 at pen + 16.
        if (bits & (1 << b)) setGray(pixelAt(run.target, pen + 16 - b, y + 16 - row, s), 255);
      }
    }
  }
}

}  // namespace wf
