/*
 * Fills the target stage with recoloured pixels of the previous stage, a blend of two named
 * stages, or the bytes of a file. Pixels are four bytes in the order B, G, R, alfa. Simple
 * operations pass whole pixels through one word loop, and transforms that treat each channel alone
 * first become byte tables for that loop. Where an operation returns early without copying the
 * previous stage, the target keeps what it held.
 */
#include "texgen/colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/arithmetic.h"
#include "base/file_io.h"
#include "base/parallel_rows.h"
#include "texgen/tga_lookup.h"

namespace wf {

namespace {

// Target pixel = fn(previous pixel) as a little-endian word 0xAARRGGBB, in one pass that the
// compiler turns into vector code: the per-pixel operations cost about one stage copy.
template <typename PerWord>
void mapWords(OperationRun& run, const PerWord& fn) {
  const std::size_t n = run.pixelCount();
  const uint8_t* in = run.previous;
  uint8_t* out = run.target;
  for (std::size_t i = 0; i < n; ++i) {
    uint32_t w;
    // memcpy reads the four bytes as a word without alignment or aliasing rules being broken.
    std::memcpy(&w, in + 4 * i, 4);
    w = fn(w);
    std::memcpy(out + 4 * i, &w, 4);
  }
}

// A byte-to-byte table for each of B, G and R: the cheap form of any per-channel transform.
void mapChannels(OperationRun& run, const std::array<std::array<uint8_t, 256>, 3>& table) {
  // Table 0 serves the lowest byte, which is blue; the alfa byte passes through untouched.
  mapWords(run, [&](uint32_t w) {
    return (w & 0xff000000u) | table[0][w & 0xff] | (table[1][(w >> 8) & 0xff] << 8) |
           (static_cast<uint32_t>(table[2][(w >> 16) & 0xff]) << 16);
  });
}

// The hue weights of "AdjustColor"; indices 252 to 255 belong to the zero plateau.
constexpr std::array<double, 256> buildHueWeights() {
  // The weight climbs by 6 per index from 0 at 42 to 246 at 83, holds 252 from 84 to 167, then
  // falls to 6 at 209. All other entries stay zero.
  std::array<double, 256> w{};
  for (int i = 42; i <= 83; ++i) w[i] = 6 * (i - 42);
  for (int i = 84; i <= 167; ++i) w[i] = 252;
  for (int i = 168; i <= 209; ++i) w[i] = 252 - 6 * (i - 168);
  return w;
}
constexpr auto kHueWeights = buildHueWeights();

}  // namespace

void runMixer(OperationRun& run) {
  const int type = run.p[5];
  // Types above 5 have no defined value: the target keeps its bytes.
  if (type > 5) return;
  const uint8_t* a = run.gen.store.stage(run.p[1]);
  const uint8_t* b = run.gen.store.stage(run.p[2]);
  const int ka = run.p[3], kb = run.p[4];
  // Every byte is mixed, alfa included.
  const std::size_t bytes = run.imageBytes();
  uint8_t* t = run.target;
  // One plain loop per type, so each vectorises; every "/ 256" divides a non-negative product,
  // and a byte times a byte fits 16 bits unsigned.
  auto mix = [&](auto value) {
    for (std::size_t i = 0; i < bytes; ++i) {
      const auto x = static_cast<uint16_t>(a[i] * ka), y = static_cast<uint16_t>(b[i] * kb);
      t[i] = static_cast<uint8_t>(std::clamp<int>(value(x, y), 0, 255));
    }
  };
  switch (type) {
    case 0:
      mix([](int x, int y) { return (x >> 8) + (y >> 8); });
      break;
    case 1:
      // A negative difference is stored as 0 by the clamp in mix.
      mix([](int x, int y) { return (x >> 8) - (y >> 8); });
      break;
    case 2:
      mix([](int x, int y) { return (y >> 8) - (x >> 8); });
      break;
    case 3:
      // Four times the product of the scaled bytes, so it saturates early: x = y = 1,024 gives 64,
      // while 2,048 gives 256, stored as 255.
      mix([](int x, int y) { return (((4 * x) >> 8) * y) >> 8; });
      break;
    case 4:
      // The doubling makes a weight of 128 neutral: the larger byte then comes out unchanged.
      mix([](int x, int y) { return (2 * std::max(x, y)) >> 8; });
      break;
    case 5:
      mix([](int x, int y) { return (2 * std::min(x, y)) >> 8; });
      break;
  }
}

void runCrossFade(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  // Width of the blended band at each edge: size 256 with p1 = 128 gives 64. It never exceeds half
  // the size for p1 up to 256, so the two bands do not overlap.
  const int z = ((s * run.p[1]) / 256) / 2;
  const int direction = run.p[2];
  if (z <= 0 || direction > 1) return;
  // Direction 0 pairs column x with column S - 1 - x; direction 1 pairs rows the same way.
  auto pixel = [&](int along, int across) {
    const int x = direction == 0 ? along : across, y = direction == 0 ? across : along;
    return run.target + 4 * (static_cast<std::size_t>(y) * s + x);
  };
  for (int across = 0; across < s; ++across) {
    for (int d = 0; d < z; ++d) {
      uint8_t* near = pixel(d, across);
      uint8_t* far = pixel(s - 1 - d, across);
      const int w = z - d;
      for (int c = 0; c < 3; ++c) {
        const int a = near[c], b = far[c];
        // At the very edge (d = 0) both pixels become their mean, so opposite edges match when
        // tiled. With z = 64, d = 32 and values 200 and 100, m is 75 and the results are 175 and
        // 125.
        const int m = ((a + b) / 2) * w / z;
        near[c] = static_cast<uint8_t>(a * d / z + m);
        far[c] = static_cast<uint8_t>(b * d / z + m);
      }
    }
  }
}

void runClear(OperationRun& run) {
  std::memset(run.target, 0, run.imageBytes());
}
void runClearRGB(OperationRun& run) {
  mapWords(run, [](uint32_t w) { return w & 0xff000000u; });
}
void runCopyBlueToAlfa(OperationRun& run) {
  // The shift pushes every byte but blue off the top, leaving blue in the alfa place.
  mapWords(run, [](uint32_t w) { return (w & 0x00ffffffu) | (w << 24); });
}
void runInvertAlfa(OperationRun& run) {
  mapWords(run, [](uint32_t w) { return w ^ 0xff000000u; });
}
void runClearAlfa(OperationRun& run) {
  // Cleared alfa means 255 here, not 0.
  mapWords(run, [](uint32_t w) { return w | 0xff000000u; });
}
void runInvert(OperationRun& run) {
  mapWords(run, [](uint32_t w) { return w ^ 0x00ffffffu; });
}

// A factor of 128 leaves a channel unchanged; 200 with a factor of 192 gives 300, limited to 255.
void runScaleColor(OperationRun& run) {
  std::array<std::array<uint8_t, 256>, 3> table;
  const int factor[3] = {run.p[3], run.p[2], run.p[1]};  // B, G, R
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v)
      table[c][v] = static_cast<uint8_t>(std::min(255, v * factor[c] / 128));
  }
  mapChannels(run, table);
}

// Each output channel is a weighted sum of all three inputs, the weights read a third of the hue
// circle apart. With p1 = 129 only a channel's own weight is nonzero, and p2 = p3 = 128 then keeps
// the colours, apart from rounding.
void runAdjustColor(OperationRun& run) {
  const int h = 255 - run.p[1];
  const int bri = 2 * run.p[2] - 256, con = 4 * run.p[3];
  // Wraps by 255, so index 256 becomes 1. The largest index is 425, so one subtraction is enough.
  auto fold = [](int i) { return i > 255 ? i - 255 : i; };
  const double w1 = kHueWeights[h];
  const double w2 = kHueWeights[fold(truncToInt(h + 85.33333333333333))];
  const double w3 = kHueWeights[fold(truncToInt(h + 170.66666666666666))];
  constexpr double kInverse252 = 1.0 / 252;
  auto f = [&](double x) {
    return static_cast<uint8_t>(std::clamp((x * kInverse252 * 0.5 + bri) * con / 256, 0.0, 255.0));
  };
  const int s = run.size;
  run.copyPreviousToTarget();
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    uint8_t* px = run.target + 4 * static_cast<std::size_t>(firstRow) * s;
    uint8_t* end = run.target + 4 * static_cast<std::size_t>(endRow) * s;
    for (; px < end; px += 4) {
      // All three are read before any is written, since each result needs the old values of the
      // others.
      const int b = px[0], g = px[1], r = px[2];
      px[2] = f(r * w1 + g * w2 + b * w3);
      px[1] = f(g * w1 + b * w2 + r * w3);
      px[0] = f(b * w1 + r * w2 + g * w3);
    }
  });
}

void runSinColor(OperationRun& run) {
  std::array<std::array<uint8_t, 256>, 3> table;
  const int factor[3] = {run.p[3], run.p[2], run.p[1]};  // B, G, R
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v) {
      // A product of 2^19 is one radian: v = 128 with factor 64 and p4 = 64 gives x = 1 and stores
      // 234. A zero product stores the middle value 128.
      const double x = v * factor[c] * run.p[4] * (1.0 / 524288);  // 2^-19
      table[c][v] = static_cast<uint8_t>(truncToInt(std::sin(x) * 127 + 128));
    }
  }
  mapChannels(run, table);
}

void runLoadTGA(OperationRun& run) {
  // The file is looked up by the slot's name; the command's own parameters play no part.
  const std::string_view name = run.gen.store.currentSlot().nameView();
  const Outcome<std::filesystem::path> found = findTgaFile(run.gen, name);
  if (!found.ok) {
    run.gen.warn("LoadTGA: " + found.message);
    return;
  }
  const FileContents file = readWholeFile(found.value);
  if (!file.ok) {
    run.gen.warn("LoadTGA: " + found.value.string() + ": " + file.message);
    return;
  }
  constexpr std::size_t kHeaderBytes = 18;
  if (file.bytes.size() <= kHeaderBytes) return;
  // A shorter file fills only the start of the stage and the rest keeps its bytes; a longer one is
  // cut at the image size.
  const std::size_t n = std::min(file.bytes.size() - kHeaderBytes, run.imageBytes());
  std::memcpy(run.target, file.bytes.data() + kHeaderBytes, n);
}

void runEmpty(OperationRun& run) {
  run.copyPreviousToTarget();
}

}  // namespace wf
