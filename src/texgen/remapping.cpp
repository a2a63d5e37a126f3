/*
 * Fills the target stage by working out, for each target pixel, which pixel of the previous stage
 * belongs there. An operation turns its parameters into a position function and hands it to
 * remapWrapped, which wraps around the edges, or to remapInsideRadius, which changes only a disc.
 * Roll and Tiling share one cyclic shift, and RotorZoom passes its parameters to the sampler in
 * rotozoom. Positions are cut to whole pixels, without interpolation.
 */
#include "texgen/remapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/arithmetic.h"
#include "base/parallel_rows.h"
#include "texgen/rotozoom.h"

namespace wf {

namespace {

inline std::size_t at(int x, int y, int s) {
  return 4 * (static_cast<std::size_t>(y) * s + x);
}

inline void copyRGB(uint8_t* to, const uint8_t* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// Non-negative remainder: wraps any coordinate into 0 .. s - 1.
inline int wrap(int v, int s) {
  // The remainder takes the sign of v: -3 % 256 is -3, which becomes 253.
  const int r = v % s;
  return r < 0 ? r + s : r;
}

// Target RGB from the previous stage at wrapped positions given by source(x, y) -> {sx, sy}.
template <typename Source>
void remapWrapped(OperationRun& run, const Source& source) {
  // Only colour is written here, so the target's alpha stays as it was unless the caller copies
  // the previous stage first.
  const int s = run.size;
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < s; ++x) {
        const auto [sx, sy] = source(x, y);
        copyRGB(run.target + at(x, y, s), run.previous + at(wrap(sx, s), wrap(sy, s), s));
      }
    }
  });
}

// Target RGB inside the radius from the previous stage at a real source position, which is
// taken only when it lies inside the image (NaN positions never do).
template <typename Source>
void remapInsideRadius(OperationRun& run, double cx, double cy, double radius,
                       const Source& source) {
  const int s = run.size;
  // The copy comes first because pixels outside the disc, or with a source outside the image, are
  // skipped below and must show the previous stage.
  run.copyPreviousToTarget();
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < s; ++x) {
        const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        if (!(d <= radius)) continue;
        const auto [sx, sy] = source(x, y, d);
        if (sx >= 0 && sx < s && sy >= 0 && sy < s) {
          copyRGB(run.target + at(x, y, s),
                  run.previous + at(static_cast<int>(sx), static_cast<int>(sy), s));
        }
      }
    }
  });
}

// The cyclic shift of "Roll", also the first step of "Tiling".
void roll(OperationRun& run, int flip) {
  const int s = run.size;
  run.copyPreviousToTarget();
  if (flip > 3) return;
  // With size 256 and parameters 0 to 255, ox runs from 1 to 256 and oy from 254 down to -256,
  // with 0 at p[2] = 127. Both sums below then stay within one image size of the valid range, so a
  // single correction in fold is enough.
  const int ox = ((run.p[1] + 1) * s) / 256;
  const int oy = 2 * (s - s / 2 - ((run.p[2] + 1) * s) / 256);
  auto fold = [s](int v) {
    if (v >= s) v -= s;
    if (v < 0) v += s;
    return v;
  };
  for (int y = 0; y < s; ++y) {
    const int sy = fold(y + oy);
    const int ty = (flip & 2) ? s - 1 - y : y;
    for (int x = 0; x < s; ++x) {
      const int tx = (flip & 1) ? s - 1 - x : x;
      copyRGB(run.target + at(tx, ty, s), run.previous + at(fold(x + ox), sy, s));
    }
  }
}

}  // namespace

void runSinDistort(OperationRun& run) {
  const int s = run.size;
  constexpr double k = 0.000545138888888889;  // 3.14 / 5760
  // Dividing the frequency by the size keeps the number of waves across the picture: p[2] = 128
  // gives fx = 128 at size 256 and 64 at size 512, about 2.8 waves in both.
  const int ax = (s * run.p[1]) / 256, fx = (run.p[2] * 256) / s;
  const int ay = (s * run.p[3]) / 256, fy = (run.p[4] * 256) / s;
  std::vector<double> columnWave(s);
  for (int x = 0; x < s; ++x) columnWave[x] = std::sin(x * fx * k) * ax;
  remapWrapped(run, [&](int x, int y) {
    const int e = truncToInt(std::sin(y * fy * k) * ay);
    return std::pair{x + e, truncToInt(columnWave[x] + y)};
  });
}

void runTwirl(OperationRun& run) {
  const int s = run.size;
  const int cx = (s * run.p[1]) / 256, cy = (s * run.p[2]) / 256, r = (s * run.p[5]) / 256;
  const int force = run.p[4] - 128, rotation = run.p[3] - 128;
  remapInsideRadius(run, cx, cy, r, [&](int x, int y, double d) {
    // The force fades linearly from the centre to the rim, while the rotation acts in full
    // everywhere in the disc. Force 192 and rotation 128 turn the centre by 64 * 0.0245, about
    // 1.57 radians, and half of that midway. If r is 0, only the centre pixel gets here and 0 / 0
    // makes its position NaN, so it is skipped.
    const double a =
        std::atan2(y - cy, x - cx) + ((r - d) / r * force + rotation) * 0.024531250000000004;
    return std::pair{cx + d * std::cos(a), cy + d * std::sin(a)};
  });
}

void runLenz(OperationRun& run) {
  const int s = run.size;
  const int cx = (s * run.p[1]) / 256, cy = (s * run.p[2]) / 256;
  // At least 1, because the scale below divides by r.
  const int r = std::max(1, (s * run.p[4]) / 256);
  const double f = (4 * run.p[3] - 512) / 128.0;
  remapInsideRadius(run, cx, cy, r, [&](int x, int y, double d) {
    // A force of 192 gives f = 2, so the scale falls from 3 near the centre to 1 at the rim, where
    // the picture joins its surroundings without a jump.
    const double scale = (r - d) * f / r + 1;
    return std::pair{scale * (x - cx) + cx, scale * (y - cy) + cy};
  });
}

void runMap2dPShift(OperationRun& run) {
  const int s = run.size, half = s / 2;
  const uint8_t* map = run.gen.store.stage(run.p[1]);
  remapWrapped(run, [&](int x, int y) {
    const uint8_t* m = map + at(x, y, s);
    // Blue moves the source along x and green along y. At size 256, a map byte of 192 with scale
    // 128 shifts by (192 - 128) * 128 / 128 = 64 pixels, and byte 128 by none.
    return std::pair{x + ((m[0] - half) * run.p[2]) / 128, y + ((m[1] - half) * run.p[3]) / 128};
  });
}

void runMap2dPShift2(OperationRun& run) {
  const int s = run.size, half = s / 2;
  const uint8_t* map = run.gen.store.stage(run.p[1]);
  remapWrapped(run, [&](int x, int y) {
    const uint8_t* m = map + at(x, y, s);
    return std::pair{x + ((m[0] - half) * run.p[2]) / 128 + run.p[3],
                     y + ((m[1] - half) * run.p[4]) / 128 + run.p[5]};
  });
}

void runRotorZoom(OperationRun& run) {
  sampleRotoZoom(run.previous, run.target, run.size,
                 {run.p[1], run.p[2], run.p[3], run.p[4], run.p[5], run.p[6]});
}

void runRoll(OperationRun& run) {
  roll(run, run.p[3]);
}

void runTiling(OperationRun& run) {
  const int s = run.size, h = s / 2;
  // The flip is passed as 0 because p[3] is the angle step here. The rolled target is then the
  // source of every pass below, so the sum is built in scratch memory and copied back only at the
  // end.
  roll(run, 0);
  uint8_t* w = run.gen.store.scratch();
  for (std::size_t i = 0; i < run.imageBytes(); i += 4) {
    w[i] = w[i + 1] = w[i + 2] = 0;
    w[i + 3] = run.target[i + 3];
  }
  const int mixtype = run.p[4];
  // The minimum of 15 degrees keeps the loop moving when p[3] is 0 and limits it to 24 passes; 128
  // gives 180 degrees, hence two passes.
  const int step = std::max(15, (run.p[3] * 360) / 256);
  // Other mix types leave W as it was built.
  const bool mixes = mixtype == 0 || mixtype == 1;
  for (double a = 0; mixes && a < 360; a += step) {
    const double c = std::cos(a * std::numbers::pi / 180),
                 sn = std::sin(a * std::numbers::pi / 180);
    forRowBlocks(s, s, [&](int firstRow, int endRow) {
      for (int y = firstRow; y < endRow; ++y) {
        const int dy = y - h;
        for (int x = 0; x < s; ++x) {
          const int dx = x - h;
          const double sx = dx * c - dy * sn + h, sy = dx * sn + dy * c + h;
          uint8_t p[4] = {0, 0, 0, 0};
          if (sx > 0 && sx < s && sy > 0 && sy < s) {
            std::memcpy(p, run.target + at(static_cast<int>(sx), static_cast<int>(sy), s), 4);
          }
          uint8_t* out = w + at(x, y, s);
          if (mixtype == 0) {
            // Type 0 adds all four channels and stops at 255; type 1 keeps the brighter colour and
            // leaves alpha alone.
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::min(255, out[i] + p[i]));
          } else {
            for (int i = 0; i < 3; ++i) out[i] = std::max(out[i], p[i]);
          }
        }
      }
    });
  }
  std::memcpy(run.target, w, run.imageBytes());
}

void runMozaic(OperationRun& run) {
  run.copyPreviousToTarget();
  // At size 256 with m = 2, column 130 reads 260, wrapped to 4, so the picture repeats twice each
  // way at half size.
  const int m = run.p[1] + 1;
  remapWrapped(run, [&](int x, int y) { return std::pair{x * m, y * m}; });
}

}  // namespace wf
