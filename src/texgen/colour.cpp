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

// Rewrites every pixel of the target (a copy of the previous stage) in place.
template <typename PerPixel>
void eachPixel(OperationRun& run, const PerPixel& fn) {
  run.copyPreviousToTarget();
  uint8_t* t = run.target;
  const std::size_t bytes = run.imageBytes();
  for (std::size_t i = 0; i < bytes; i += 4) fn(t + i);
}

// A byte-to-byte table applied to B, G and R: the cheap form of any per-channel transform.
void mapChannels(OperationRun& run, const std::array<std::array<uint8_t, 256>, 3>& table) {
  eachPixel(run, [&](uint8_t* px) {
    px[0] = table[0][px[0]];
    px[1] = table[1][px[1]];
    px[2] = table[2][px[2]];
  });
}

// The hue weights of "AdjustColor"; indices 252 to 255 belong to the zero plateau.
constexpr std::array<double, 256> buildHueWeights() {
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
  const std::size_t bytes = run.imageBytes();
  auto mix = [&](auto value) {
    for (std::size_t i = 0; i < bytes; ++i) run.target[i] = clampByte(value(a[i] * ka, b[i] * kb));
  };
  switch (type) {
    case 0:
      mix([](int x, int y) { return x / 256 + y / 256; });
      break;
    case 1:
      mix([](int x, int y) { return x / 256 - y / 256; });
      break;
    case 2:
      mix([](int x, int y) { return y / 256 - x / 256; });
      break;
    case 3:
      for (std::size_t i = 0; i < bytes; ++i) {
        run.target[i] = clampByte(((4 * a[i] * ka / 256) * b[i] * kb) / 256);
      }
      break;
    case 4:
      mix([](int x, int y) { return 2 * std::max(x, y) / 256; });
      break;
    case 5:
      mix([](int x, int y) { return 2 * std::min(x, y) / 256; });
      break;
  }
}

void runCrossFade(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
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
        const int m = ((a + b) / 2) * w / z;
        near[c] = static_cast<uint8_t>(a * d / z + m);
        far[c] = static_cast<uint8_t>(b * d / z + m);
      }
    }
  }
}

void runClear(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) { std::memset(px, 0, 4); });
}
void runClearRGB(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) { px[0] = px[1] = px[2] = 0; });
}
void runCopyBlueToAlfa(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) { px[3] = px[0]; });
}
void runInvertAlfa(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) { px[3] = static_cast<uint8_t>(255 - px[3]); });
}
void runClearAlfa(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) { px[3] = 255; });
}
void runInvert(OperationRun& run) {
  eachPixel(run, [](uint8_t* px) {
    for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(255 - px[c]);
  });
}

void runScaleColor(OperationRun& run) {
  std::array<std::array<uint8_t, 256>, 3> table;
  const int factor[3] = {run.p[3], run.p[2], run.p[1]};  // B, G, R
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v)
      table[c][v] = static_cast<uint8_t>(std::min(255, v * factor[c] / 128));
  }
  mapChannels(run, table);
}

void runAdjustColor(OperationRun& run) {
  const int h = 255 - run.p[1];
  const int bri = 2 * run.p[2] - 256, con = 4 * run.p[3];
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
      const double x = v * factor[c] * run.p[4] * (1.0 / 524288);  // 2^-19
      table[c][v] = static_cast<uint8_t>(truncToInt(std::sin(x) * 127 + 128));
    }
  }
  mapChannels(run, table);
}

void runLoadTGA(OperationRun& run) {
  const std::string_view name = run.gen.store.currentSlot().nameView();
  const TgaLookup found = findTgaFile(run.gen, name);
  if (!found.path) {
    run.gen.messages.push_back("LoadTGA: " + found.problem);
    return;
  }
  const FileContents file = readWholeFile(*found.path);
  if (!file.ok) {
    run.gen.messages.push_back("LoadTGA: " + found.path->string() + ": " + file.error);
    return;
  }
  constexpr std::size_t kHeaderBytes = 18;
  if (file.bytes.size() <= kHeaderBytes) return;
  const std::size_t n = std::min(file.bytes.size() - kHeaderBytes, run.imageBytes());
  std::memcpy(run.target, file.bytes.data() + kHeaderBytes, n);
}

void runEmpty(OperationRun& run) {
  run.copyPreviousToTarget();
}

}  // namespace wf
