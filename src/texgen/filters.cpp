#include "texgen/filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/arithmetic.h"
#include "base/parallel_rows.h"
#include "base/wide_vectors.h"
#include "texgen/pixels.h"

namespace wf {

namespace {

inline std::size_t at(int x, int y, int s) {
  return 4 * (static_cast<std::size_t>(y) * s + x);
}
inline int brightness(const uint8_t* px) {
  return (px[0] + px[1] + px[2]) / 3;
}

// A pixel read as one word; the attribute lets it alias the stages' bytes.
using PixelWord [[gnu::may_alias]] = uint32_t;

// The 3 x 3 filters work on whole rows: the three rows around row y of the previous stage (clamped
// at the top and bottom) are copied with their first and last pixel repeated once more at their
// ends, so byte j of the output row sees its window's left, centre and right bytes at j, j + 4
// and j + 8 of each padded row. fn(top, middle, bottom, out, bytes) fills a row of bytes from
// the padded rows; every byte is done alike, so the loops run on many bytes at once. Alpha is then
// copied from the window's centre. `prepare(row, bytes)` may rework each padded row once, when it
// comes into the window, for the three output rows that read it.
struct KeepRows {
  void operator()(uint8_t*, std::size_t) const {}
};
template <typename RowFunction, typename Prepare>
WF_WIDE_VECTORS void filterRowRange(const OperationRun& run, const RowFunction& fn,
                                    const Prepare& prepare, int firstRow, int endRow) {
  const int s = run.size;
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(s);
  const std::size_t padBytes = rowBytes + 8;
  std::vector<uint8_t> padded(3 * padBytes);
  uint8_t* rows[3] = {padded.data(), padded.data() + padBytes, padded.data() + 2 * padBytes};
  auto pad = [&](uint8_t* row, int y) {
    const uint8_t* source = run.previous + rowBytes * std::clamp(y, 0, s - 1);
    std::memcpy(row, source, 4);
    std::memcpy(row + 4, source, rowBytes);
    std::memcpy(row + 4 + rowBytes, source + rowBytes - 4, 4);
    prepare(row, rowBytes);
  };
  pad(rows[0], firstRow - 1);
  pad(rows[1], firstRow);
  for (int y = firstRow; y < endRow; ++y) {
    // The window moves down a row: the top row goes, and its buffer takes the new bottom row.
    pad(rows[2], y + 1);
    uint8_t* out = run.target + rowBytes * y;
    fn(rows[0], rows[1], rows[2], out, rowBytes);
    // Alpha comes from the centre pixel: a masked copy of whole pixels, as words so the loop
    // runs on many pixels at once (the stages are word-aligned). The width is a local of its
    // own: the words' stores could otherwise alias it and hide the loop's count.
    auto* outWords = reinterpret_cast<PixelWord*>(out);
    const auto* centre = reinterpret_cast<const PixelWord*>(run.previous + rowBytes * y);
    for (int x = 0, width = s; x < width; ++x) {
      outWords[x] = (outWords[x] & 0x00FFFFFFu) | (centre[x] & 0xFF000000u);
    }
    std::swap(rows[0], rows[1]);
    std::swap(rows[1], rows[2]);
  }
}
template <typename RowFunction, typename Prepare = KeepRows>
void filterRows(OperationRun& run, const RowFunction& fn, const Prepare& prepare = {}) {
  forRowBlocks(run.size, run.size, [&](int firstRow, int endRow) {
    filterRowRange(run, fn, prepare, firstRow, endRow);
  });
}

// The in-place blurs work on G2 (a copy of the previous stage) with G1 above and G3 below, all
// in the scratch area, and address neighbours by linear pixel index so a reach past a row's end
// continues on the next row. `neighbours` gives (up, down) row distances for pass k.
template <typename Neighbours>
void blurInPlace(OperationRun& run, bool motion, const Neighbours& neighbours) {
  const int s = run.size;
  const int passes = run.p[1], add = run.p[2];
  const std::size_t image = run.imageBytes();
  uint8_t* g1 = run.gen.store.scratch();
  uint8_t* g2 = g1 + image;
  std::memset(g1, 0, image);
  std::memcpy(g2, run.previous, image);
  std::memset(g2 + image, 0, image);
  // Reaches past G3 (only at the smallest sizes) read zeros, like reaches above G1 into the
  // never-written guard region.
  const long lastPixel = static_cast<long>(s) * s + s - 1;
  const long deepest =
      lastPixel + std::max<long>(passes, (((passes) >> 3) + 1) * static_cast<long>(s));
  const long pastG3 = deepest - 2L * s * s + 1;
  if (pastG3 > 0) std::memset(g2 + 2 * image, 0, static_cast<std::size_t>(pastG3) * 4);

  uint8_t saturate[512];
  for (int v = 0; v < 512; ++v) saturate[v] = static_cast<uint8_t>(std::min(v, 255));
  auto load = [](const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
  };
  for (int k = 0; k < passes; ++k) {
    const auto [up, down] = neighbours(k);
    const long upStep = 4L * up * s, downStep = 4L * down * s, side = 4L * k;
    for (long i = -s; i <= lastPixel; ++i) {
      uint8_t* c = g2 + 4 * i;
      const uint32_t cw = load(c);
      const uint32_t halfWord = motion ? cw : load(c + downStep);
      const uint32_t upWord = motion ? cw : load(c - upStep);
      // Per byte at most 127 + 4 * 31 = 251, so the bytes never carry into each other.
      const uint32_t sum = ((halfWord >> 1) & 0x7f7f7f7fu) + ((upWord >> 3) & 0x1f1f1f1fu) +
                           ((load(c - side) >> 3) & 0x1f1f1f1fu) +
                           ((load(c + side) >> 3) & 0x1f1f1f1fu) + ((cw >> 3) & 0x1f1f1f1fu);
      c[0] = saturate[(sum & 0xff) + add];
      c[1] = saturate[((sum >> 8) & 0xff) + add];
      c[2] = saturate[((sum >> 16) & 0xff) + add];
      c[3] = static_cast<uint8_t>(c[3] | add);
    }
  }
  std::memcpy(run.target, g2, image);
}

// Mixes displaced channels toward gray by the saturation s.
inline void mixTowardGray(uint8_t* out, int b, int g, int r, int s) {
  const int gray = ((r + g + b) * (255 - s) / 255) / 3;
  out[0] = static_cast<uint8_t>(b * s / 255 + gray);
  out[1] = static_cast<uint8_t>(g * s / 255 + gray);
  out[2] = static_cast<uint8_t>(r * s / 255 + gray);
}

}  // namespace

void runSolidFill(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const int sx = (s * run.p[1]) / 256, sy = (s * run.p[2]) / 256;
  const int range = run.p[6];
  uint8_t* t = run.target;
  const int ref = brightness(t + at(sx, sy, s));
  uint8_t* visited = run.gen.store.scratch();
  std::memset(visited, 0, run.pixelCount());
  auto paint = [&](int x, int y) {
    visited[static_cast<std::size_t>(y) * s + x] = 1;
    setRGB(t + at(x, y, s), static_cast<uint8_t>(run.p[3]), static_cast<uint8_t>(run.p[4]),
           static_cast<uint8_t>(run.p[5]));
  };
  // The region is the 4-connected set of matching pixels around the seed; an explicit stack
  // finds exactly that set without any recursion depth.
  std::vector<int> pending;
  paint(sx, sy);
  pending.push_back(sy * s + sx);
  while (!pending.empty()) {
    const int index = pending.back();
    pending.pop_back();
    const int x = index % s, y = index / s;
    const int next[4][2] = {{x - 1, y}, {x, y - 1}, {x, y + 1}, {x + 1, y}};
    for (const auto& [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= s || ny >= s) continue;
      if (visited[static_cast<std::size_t>(ny) * s + nx]) continue;
      const int value = brightness(t + at(nx, ny, s));
      if (!(ref - range < value && value < ref + range)) continue;
      paint(nx, ny);
      pending.push_back(ny * s + nx);
    }
  }
}

void runAddNoise(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const int amp = run.p[1];
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (std::size_t i = static_cast<std::size_t>(firstRow) * s;
         i < static_cast<std::size_t>(endRow) * s; ++i) {
      const double d = static_cast<double>(i);
      const int q = truncToInt(std::sin(97 * d) * std::sin(47 * d) * std::sin(22 * d) * 32768);
      const int v = ((q & 255) * amp) / 255;
      uint8_t* px = run.target + 4 * i;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::min(255, px[c] + v));
    }
  });
}

void runAddStars(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const auto b = static_cast<uint8_t>(run.p[2]);
  for (int i = 0; i < run.p[1]; ++i) {
    const int x = ((truncToInt(std::sin(i) * 32768) & 255) * s) / 256;
    const int y = ((truncToInt(std::cos(i) * 32768) & 255) * s) / 256;
    setRGB(run.target + at(x, y, s), b, b, b);
  }
}

void runBlur(OperationRun& run) {
  blurInPlace(run, false, [](int k) { return std::pair{k + 1, ((k + 1) >> 3) + 1}; });
}

void runMotionBlur(OperationRun& run) {
  blurInPlace(run, true, [](int) { return std::pair{0, 0}; });
}

void runRadialBlur(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const int z = 255 - run.p[2];
  const int h = s / 2;
  std::vector<int> source(s);
  for (int x = 0; x < s; ++x) source[x] = truncToInt((x - h) * z * (1.0 / 255) + h);
  uint8_t* m = run.gen.store.scratch();
  for (int pass = 0; pass < run.p[1]; ++pass) {
    std::memcpy(m, run.target, run.imageBytes());
    forRowBlocks(s, s, [&](int firstRow, int endRow) {
      for (int y = firstRow; y < endRow; ++y) {
        const int sy = source[y];
        if (sy < 1 || sy > s - 2) continue;
        for (int x = 0; x < s; ++x) {
          const int sx = source[x];
          if (sx < 1 || sx > s - 2) continue;
          uint8_t* out = run.target + at(x, y, s);
          const uint8_t* l = m + at(sx - 1, sy, s);
          const uint8_t* r = m + at(sx + 1, sy, s);
          const uint8_t* u = m + at(sx, sy - 1, s);
          const uint8_t* d = m + at(sx, sy + 1, s);
          for (int c = 0; c < 3; ++c)
            out[c] = static_cast<uint8_t>((4 * out[c] + r[c] + l[c] + d[c] + u[c]) / 8);
        }
      }
    });
  }
}

void runSharpen(OperationRun& run) {
  filterRows(run,
             [](const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, std::size_t n) {
               for (std::size_t j = 0; j < n; ++j) {
                 const int orthogonal = a[j + 4] + b[j] + b[j + 8] + c[j + 4];
                 const int diagonal = a[j] + a[j + 8] + c[j] + c[j + 8];
                 const int v = ((5 * b[j + 4]) >> 1) - (orthogonal >> 2) - (diagonal >> 3);
                 out[j] = static_cast<uint8_t>(std::clamp(v, 0, 255));
               }
             });
}

void runPShift(OperationRun& run) {
  const int s = run.size;
  const int k1 = (s * run.p[1]) / 256, k2 = (s * run.p[2]) / 256, k3 = (s * run.p[3]) / 256;
  // Displaced reads past the last pixel continue into the target, which follows the previous
  // stage in the store and already holds its new values there: the loop must run in order.
  const uint8_t* prev = run.previous;
  for (std::size_t i = 0; i < run.pixelCount(); ++i) {
    const uint8_t* px = prev + 4 * i;
    const int b = prev[4 * (i + (px[0] * k1) / 64)];
    const int g = prev[4 * (i + (px[1] * k2) / 64) + 1];
    const int r = prev[4 * (i + (px[2] * k3) / 64) + 2];
    mixTowardGray(run.target + 4 * i, b, g, r, run.p[4]);
  }
}

void runRadialPShift(OperationRun& run) {
  const int s = run.size, h = s / 2;
  const int k[3] = {(s * run.p[1]) / 256, (s * run.p[2]) / 256, (s * run.p[3]) / 256};
  // The zoomed coordinate depends only on the channel, its value and the coordinate, and rows
  // and columns share the formula: one table replaces two divisions per channel and pixel.
  std::vector<int16_t> zoomed(3 * 256 * static_cast<std::size_t>(s));
  auto table = [&](int c, int v) {
    return zoomed.data() + (static_cast<std::size_t>(c) * 256 + v) * s;
  };
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v) {
      const int m = v * k[c] + 65536;
      int16_t* t = table(c, v);
      for (int i = 0; i < s; ++i)
        t[i] = static_cast<int16_t>(clampInt(((i - h) * 65536) / m + h, 0, s - 1));
    }
  }
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < s; ++x) {
        const uint8_t* px = run.previous + at(x, y, s);
        int shifted[3];
        for (int c = 0; c < 3; ++c) {
          const int16_t* t = table(c, px[c]);
          shifted[c] = run.previous[at(t[x], t[y], s) + c];
        }
        mixTowardGray(run.target + at(x, y, s), shifted[0], shifted[1], shifted[2], run.p[4]);
      }
    }
  });
}

// Sorts each column of three bytes: lo <= mid <= hi. (Parameters that do not alias let the loop
// run on many bytes at once.)
void sortColumns(const uint8_t* __restrict__ a, const uint8_t* __restrict__ b,
                 const uint8_t* __restrict__ c, uint8_t* __restrict__ lo, uint8_t* __restrict__ mid,
                 uint8_t* __restrict__ hi, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) {
    const uint8_t x = std::min(a[j], b[j]), y = std::max(a[j], b[j]);
    lo[j] = std::min(x, c[j]);
    const uint8_t z = std::max(x, c[j]);
    mid[j] = std::min(y, z);
    hi[j] = std::max(y, z);
  }
}

// The median of each window of three sorted columns 4 bytes apart: the median of the largest low,
// the median middle and the smallest high.
void medianOfSortedColumns(const uint8_t* __restrict__ lo, const uint8_t* __restrict__ mid,
                           const uint8_t* __restrict__ hi, uint8_t* __restrict__ out,
                           std::size_t n) {
  auto median3 = [](uint8_t x, uint8_t y, uint8_t z) {
    return std::max(std::min(x, y), std::min(std::max(x, y), z));
  };
  for (std::size_t j = 0; j < n; ++j) {
    const uint8_t lows = std::max(std::max(lo[j], lo[j + 4]), lo[j + 8]);
    const uint8_t highs = std::min(std::min(hi[j], hi[j + 4]), hi[j + 8]);
    out[j] = median3(lows, median3(mid[j], mid[j + 4], mid[j + 8]), highs);
  }
}

void runMedian(OperationRun& run) {
  // Each column of three is sorted once for the three windows that share it (exact: a median of
  // nine is unique, however it is found).
  filterRows(run,
             [](const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, std::size_t n) {
               // A row of the largest texture, on the stack: no allocation, nothing shared.
               uint8_t sorted[3 * (4 * kMaxTextureSize + 8)];
               uint8_t* lo = sorted;
               uint8_t* mid = lo + n + 8;
               uint8_t* hi = mid + n + 8;
               sortColumns(a, b, c, lo, mid, hi, n + 8);
               medianOfSortedColumns(lo, mid, hi, out, n);
             });
}

// The largest (dilate) or smallest (erode) of the nine window bytes: each row's extreme of three
// neighbours is found once, when the row comes into the window, and the three rows' are combined.
template <typename Pick>
void extremeOfWindow(OperationRun& run, const Pick& pick) {
  filterRows(
      run,
      [&pick](const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, std::size_t n) {
        for (std::size_t j = 0; j < n; ++j) out[j] = pick(pick(a[j], b[j]), c[j]);
      },
      [&pick](uint8_t* row, std::size_t n) {
        // In place, front to back: byte j is read for the last time when it is written.
        for (std::size_t j = 0; j < n; ++j) row[j] = pick(pick(row[j], row[j + 4]), row[j + 8]);
      });
}

void runDilate(OperationRun& run) {
  extremeOfWindow(run, [](uint8_t x, uint8_t y) { return std::max(x, y); });
}

void runErode(OperationRun& run) {
  extremeOfWindow(run, [](uint8_t x, uint8_t y) { return std::min(x, y); });
}

void runEdge(OperationRun& run) {
  filterRows(run, [](const uint8_t* a, const uint8_t*, const uint8_t* c, uint8_t* out,
                     std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
      const int top = a[j] + 2 * a[j + 4] + a[j + 8];
      const int bottom = c[j] + 2 * c[j + 4] + c[j + 8];
      const int difference = top - bottom;
      out[j] = static_cast<uint8_t>(std::min(255, 2 * (difference < 0 ? -difference : difference)));
    }
  });
}

void runEmboss(OperationRun& run) {
  filterRows(run,
             [](const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, std::size_t n) {
               for (std::size_t j = 0; j < n; ++j) {
                 const int gx = (a[j + 8] + b[j + 8] + c[j + 8]) - (a[j] + b[j] + c[j]) + 128;
                 const int gy = (c[j] + c[j + 4] + c[j + 8]) - (a[j] + a[j + 4] + a[j + 8]) + 128;
                 // From 65,536 on the result is 255. Below it the single-precision root truncates
                 // to the same integer as the double one: no root of a whole number under 65,536
                 // lies within single precision's step of the next integer.
                 const float sum = static_cast<float>(std::min(gx * gx + gy * gy, 65535));
                 out[j] = static_cast<uint8_t>(std::sqrt(sum));
               }
             });
}

}  // namespace wf
