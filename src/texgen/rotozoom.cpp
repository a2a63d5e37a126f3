/*
 * Walks a rotated and scaled grid over the source and copies the nearest lower pixel at each step.
 * The start of each row is computed first, then the row blocks step along their rows from those
 * starts.
 */
#include "texgen/rotozoom.h"

#include <cmath>
#include <vector>

#include "base/arithmetic.h"
#include "base/parallel_rows.h"

namespace wf {

void sampleRotoZoom(const uint8_t* source, uint8_t* destination, int size, const RotoZoom& z) {
  const int s = size, half = s / 2;
  const int ox = truncToInt((255 - z.x) * s / 256.0) - half;
  const int oy = truncToInt((255 - z.y) * s / 256.0) - half;
  const int x0 = (ox * z.zoom) / 64, y0 = (oy * z.zoom) / 64;
  // The angle factor is 3.14 / 180, not pi / 180: stored textures depend on it.
  constexpr double kDegree = 3.14 / 180;
  const double r = z.rotation * 1.40625;
  const double theta = r * kDegree, alpha = (r - 45) * kDegree;
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  // Zoom 64 moves one source pixel per step and 128 moves two, which shrinks the picture.
  const double du = z.zoom * cosT / 64, dv = z.zoom * sinT / 64;
  // Row starts move by repeated additions, as the player forms them.
  std::vector<double> rowU(s), rowV(s);
  // At zoom 64 the factor is 0.7 * s, about half the diagonal, so the first row starts near a
  // corner of the square turned about its centre.
  rowU[0] = half + 0.0109375 * z.zoom * s * std::sin(alpha) + x0 * cosT - y0 * sinT;
  rowV[0] = half - 0.0109375 * z.zoom * s * std::cos(alpha) + y0 * cosT + x0 * sinT;
  // Rows advance at right angles to the pixel step. Filling the table in sequence lets a block
  // begin at any row with the same accumulated value.
  for (int j = 1; j < s; ++j) {
    rowU[j] = rowU[j - 1] - dv;
    rowV[j] = rowV[j - 1] + du;
  }
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int j = firstRow; j < endRow; ++j) {
      double u = rowU[j], v = rowV[j];
      uint8_t* out = destination + 4 * static_cast<std::size_t>(j) * s;
      for (int i = 0; i < s; ++i, out += 4, u += du, v += dv) {
        const double su = z.xDeform * u / 64, sv = z.yDeform * v / 64;
        if (su >= 0 && su < s && sv >= 0 && sv < s) {
          const uint8_t* in = source + 4 * (static_cast<std::size_t>(static_cast<int>(sv)) * s +
                                            static_cast<int>(su));
          out[0] = in[0], out[1] = in[1], out[2] = in[2];
        } else {
          out[0] = out[1] = out[2] = 0;
        }
      }
    }
  });
}

}  // namespace wf
