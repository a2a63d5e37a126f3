/*
 * Computes pictures from parameters alone: cell distances, sine waves, checks, fractals, a
 * point-plotted fern, layered noise and gradients. Heavier operations first build tables or draw
 * their random numbers in sequence, then shade blocks of rows through forRowBlocks; this works
 * because a block writes only its own rows and merely reads the shared tables. The fern stays
 * sequential, as each point depends on the one before. The scene operation hands its work to a
 * callback.
 */
#include "texgen/generators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/arithmetic.h"
#include "base/parallel_rows.h"
#include "texgen/pixels.h"

namespace wf {

// Shades each pixel by its distance to the nearest cell centre, dark at the centre and white far
// away. A complexity below 8 gives no cells and leaves the picture white.
void runCells(OperationRun& run) {
  const int s = run.size;
  const int alfa = run.p[1], density = run.p[2], brightness = run.p[3], complexity = run.p[4];
  const int reach = (s * density) / 256;
  const int b = (brightness * 256) / s;
  const int cells = complexity / 8;
  // Offsets follow one formula for every index; a list of fewer than four cells reads a few
  // entries past the 2m the table nominally holds, and gets them from the same formula.
  auto offset = [&](int k) {
    // The angle is in whole degrees: alfa = 28 gives 25 for k = 1 and 50 for k = 2.
    const int angle = (k * (alfa + 1222)) / 50;
    return reach * std::sin(angle * std::numbers::pi / 180);
  };
  uint8_t* t = run.target;
  // White is the starting value for the minimum taken below.
  for (std::size_t i = 0; i < run.pixelCount(); ++i) setGray(t + 4 * i, 255);
  // The gray is distance * b / 32, which reaches 255 at distance 8160 / b, so nothing farther out
  // could darken a pixel. With b = 64 the radius is 127 (integer division). The first branch also
  // keeps b = 0 out of the division.
  const double r = b <= 10 ? s : 8160 / b;
  const int half = s / 2;
  // Wraps a coordinate by s - 1, one step at most each way: at s = 256, 300 becomes 45.
  auto fold = [s](double c) {
    if (c > s - 1) c -= s - 1;
    if (c < 0) c += s - 1;
    return c;
  };
  struct Centre {
    double y, x;
  };
  std::vector<Centre> centres(cells);
  // A centre's column uses the row formula four indices on, so cell j's column offset equals cell
  // j + 4's row offset.
  for (int j = 0; j < cells; ++j) centres[j] = {fold(half - offset(j)), fold(half - offset(j + 4))};
  // Every pixel keeps the minimum over the cells, so rows can be shaded independently.
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (const auto [cy, cx] : centres) {
      const int yEnd = std::min(endRow, truncToInt(cy + r));
      for (int y = std::max(firstRow, truncToInt(cy - r)); y < yEnd; ++y) {
        const double dy = y - cy + 1;
        const double span = r * r - dy * dy;
        // The bottom row of a cell can lie past its radius; such a row has no pixels.
        if (span < 0) continue;
        const int w = truncToInt(std::sqrt(span));
        const int xEnd = std::min(s - 1, truncToInt(cx + w));
        for (int x = std::max(0, truncToInt(cx - w) + 1); x <= xEnd; ++x) {
          const int v = truncToInt(std::sqrt((x - cx) * (x - cx) + dy * dy) * b);
          const int g = (v >> 5) & 255;
          uint8_t* px = t + 4 * (static_cast<std::size_t>(y) * s + x);
          setGray(px, std::min<int>(px[0], g));
        }
      }
    }
  });
}

// Adds a horizontal and a vertical sine wave. A frequency parameter of 64 gives one full period
// across the texture, and p[2] and p[4] shift the waves by pixels.
void runPlasm(OperationRun& run) {
  const int s = run.size;
  const double k = 2 * std::numbers::pi / s;
  const double fx = run.p[1] / 64.0, fy = run.p[3] / 64.0;
  const int dx = run.p[2], dy = run.p[4];
  std::vector<double> columnWave(s);
  for (int x = 0; x < s; ++x) columnWave[x] = 63.5 * std::sin(k * (fx * (s - x) + dx));
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      const double rowWave = 63.5 * std::sin(k * (fy * (s - y) + dy));
      uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
      for (int x = 0; x < s; ++x) {
        // Two amplitudes of 63.5 around 127 keep the sum within 0 to 254, so it needs no clamp.
        setGray(row + 4 * x, static_cast<int>(std::nearbyint(columnWave[x] + rowWave + 127)));
      }
    }
  });
}

void runChessField(OperationRun& run) {
  const int s = run.size;
  // The lower bound prevents a division by zero: at s = 64, p[1] = 0 scales to 0 and becomes 1. At
  // s = 256, p[1] = 31 gives fields 32 pixels wide.
  const int a = clampInt(((run.p[1] + 1) * s) / 256, 1, s);
  const int b = clampInt(((run.p[2] + 1) * s) / 256, 1, s);
  for (int y = 0; y < s; ++y) {
    uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
    for (int x = 0; x < s; ++x) setGray(row + 4 * x, ((x / a + y / b) & 1) ? 255 : 0);
  }
}

// The escape-time fractals iterate four pixels at once. Each lane does exactly the scalar
// single-precision steps (no fused or reordered arithmetic), so the counts are those of one pixel
// at a time; lanes that have finished keep computing but no longer count.
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));
using Halves = uint64_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// Tests all four lane masks at once by reading them as two 64-bit halves.
bool anyLane(Ints mask) {
  const Halves h = reinterpret_cast<Halves>(mask);
  return (h[0] | h[1]) != 0;
}

// Counts the steps until a point escapes, with the pixel as the constant c. p[1] and p[3] move the
// corner from -0.777 in steps of 0.00125; p[2] and p[4] set the extent, so 200 spans 0.25.
void runMandelbrot(OperationRun& run) {
  const int s = run.size;
  const double x0 = (10 * run.p[1]) * 0.000125 - 0.777;
  const double y0 = (10 * run.p[3]) * 0.000125 - 0.777;
  const float dx = static_cast<float>((10 * run.p[2]) * 0.000125 / s);
  const float dy = static_cast<float>((10 * run.p[4]) * 0.000125 / s);
  // The real part accumulates column by column, the imaginary part row by row, in floats.
  std::vector<float> re(static_cast<std::size_t>(s) + kLanes), im(static_cast<std::size_t>(s));
  // Each entry is built from the one before, so both tables are finished before the row blocks
  // start. The spare entries of re let the last group of four read past column s - 1; those lanes
  // are dropped when the pixels are written.
  re[0] = static_cast<float>(x0);
  for (int x = 1; x < s; ++x) re[x] = re[x - 1] + dx;
  im[0] = static_cast<float>(y0);
  for (int y = 1; y < s; ++y) im[y] = im[y - 1] + dy;
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
      for (int x = 0; x < s; x += kLanes) {
        Floats cr, ci;
        for (int i = 0; i < kLanes; ++i) cr[i] = re[x + i], ci[i] = im[y];
        Floats zr = cr, zi = ci;
        Ints count = {};
        Ints active = ~Ints{};
        for (int step = 0; step < 256; ++step) {
          // Once escaped, a lane stays out: its values run on to infinity and NaN.
          active &= !(zr * zr + zi * zi > 16.0f);
          if (!anyLane(active)) break;
          // Held aside because the new real part below still needs the old zi.
          const Floats nextZi = 2.0f * zr * zi + ci;
          zr = zr * zr - zi * zi + cr;
          zi = nextZi;
          count -= active;  // active lanes are -1
        }
        for (int i = 0; i < kLanes && x + i < s; ++i)
          setGray(row + 4 * (x + i), std::min(count[i], 255));
      }
    }
  });
}

// Here c is fixed by the parameters (p[1] = 100 gives -0.25) and the pixel is the starting point,
// with both coordinates from 0 up to just below 1.
void runJulia(OperationRun& run) {
  const int s = run.size;
  const float cr = static_cast<float>(-(20 * run.p[1]) * 0.000125);
  const float ci = static_cast<float>(-(20 * run.p[2]) * 0.000125);
  // The single-precision value lies just above 1/120, so products that should be whole are not
  // truncated one lower: k = 96 gives 204.
  constexpr double kOneOver120 = 0.0083333338f;
  const float fs = static_cast<float>(s);
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
      for (int x = 0; x < s; x += kLanes) {
        Floats zr, zi;
        for (int i = 0; i < kLanes; ++i) {
          zr[i] = static_cast<float>(x + i) / fs;
          zi[i] = static_cast<float>(y) / fs;
        }
        // m holds the squared length from before the latest step. Starting at 1, it lets every
        // lane take at least one step.
        Floats m = {1, 1, 1, 1};
        Ints k = {120, 120, 120, 120};
        for (;;) {
          const Ints active = (m < 4.0f) & (k > 0);
          if (!anyLane(active)) break;
          const Floats nextM = zr * zr + zi * zi;
          const Floats nextZi = 2.0f * zr * zi + ci;
          const Floats nextZr = zr * zr - zi * zi + cr;
          // The activity test is made afresh each round from m and k, so a finished lane must keep
          // its values; the selects freeze them.
          m = active ? nextM : m;
          zr = active ? nextZr : zr;
          zi = active ? nextZi : zi;
          k += active;  // active lanes are -1
        }
        for (int i = 0; i < kLanes && x + i < s; ++i) {
          // k counts down from 120. A lane that never escapes ends at 0 and turns white, while k =
          // 60 gives e = 127 and gray 128.
          const int e = truncToInt(k[i] * kOneOver120 * 255);
          setGray(row + 4 * (x + i), clampInt(255 - e, 0, 255));
        }
      }
    }
  });
}

// Plots an iterated function system: one point is moved again and again by one of four affine maps
// picked at random, and each landing inside the picture is set white.
void runList(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  uint8_t* t = run.target;
  for (std::size_t i = 0; i < run.pixelCount(); ++i) setGray(t + 4 * i, 0);
  // A fixed seed makes the picture depend on the parameters and size alone.
  run.random.seed(0);
  const double A = (27 * s) / 256, B = (113 * s) / 256, C = (18 * s) / 256, D = (24 * s) / 256;
  const int type = run.p[1];
  auto u = [&](int j) { return (run.p[j] - 128) / 128.0; };
  struct Map {
    double a, b, c, d, f;
  };
  // The type selects which maps p[3] to p[7] replace: 2 the stem, 0 the leaf, 1 both side maps.
  // Other types keep all the constants.
  const Map stem = type == 2 ? Map{u(3), u(4), u(5), u(6), u(7)} : Map{0, 0, 0, 0.16, 0};
  // The leaf's offset is divided by 64, not 128, so it can reach nearly 2; the constant 1.6 would
  // lie outside u's range.
  const Map leaf = type == 0 ? Map{u(3), u(4), u(5), u(6), (run.p[7] - 128) / 64.0}
                             : Map{0.85, 0.04, -0.04, 0.85, 1.6};
  const Map left = type == 1 ? Map{u(3), u(4), u(5), u(6), u(7)} : Map{0.2, -0.26, 0.23, 0.22, 1.6};
  // The right map mirrors the left one by negating a, b and f.
  const Map right =
      type == 1 ? Map{-u(3), -u(4), u(5), u(6), -u(7)} : Map{-0.15, 0.28, 0.26, 0.24, 0.44};
  double x = 0, y = 0;
  // p[2] = 3 plots 2,999 points; 0 gives -1, so the loop never runs and the picture stays black.
  const int steps = run.p[2] * 1000 - 1;
  for (int i = 0; i < steps; ++i) {
    const double r = run.random.draw() / 32768.0;
    const Map& m = r <= 0.1 ? stem : (r <= 0.86 ? leaf : (r <= 0.93 ? left : right));
    // x is the axis that grows with f and becomes the row, while y becomes the column. At s = 256,
    // x = 5 and y = 1 land on row 114, column 140. Both new values must come from the old pair.
    const double nx = m.d * x + m.c * y + m.f;
    const double ny = m.b * x + m.a * y;
    x = nx;
    y = ny;
    const int column = truncToInt(A * y + B), row = truncToInt(C * x + D);
    if (column > 0 && column < s && row > 0 && row < s) {
      setGray(t + 4 * (static_cast<std::size_t>(row) * s + column), 255);
    }
  }
}

namespace {

// One octave of Clouds: where each column and row falls in the noise table (whole part and
// fraction, by the operation's own expressions) and the weights of the 256 possible values.
struct CloudOctave {
  std::vector<int> column, row;
  std::vector<double> columnFraction, columnRest, rowFraction, rowRest;
  std::array<double, 256> weighted{};  // q * (k + 2) / layers for q = 0 .. 255
};

// Magnifies the noise table f times around its middle, shifted by k. With s = 256, s2 = 48, layers
// = 8 and k = 4, f is 24 and pixel 0 falls at 126.67: entry 126, fraction 0.67. Since f is at
// least 1, positions run from no less than k to at most s - 1 + k, so the casts round down.
CloudOctave cloudOctave(int k, int s, int s2, double layers) {
  CloudOctave o;
  const int half = s / 2;
  const double f = std::max(1.0, k * s2 / layers);
  auto place = [&](std::vector<int>& whole, std::vector<double>& fraction,
                   std::vector<double>& rest) {
    whole.resize(s), fraction.resize(s), rest.resize(s);
    for (int i = 0; i < s; ++i) {
      const float u = static_cast<float>((i - half) / f + half + k);
      whole[i] = static_cast<int>(u);
      fraction[i] = u - whole[i];
      rest[i] = 1 - fraction[i];
    }
  };
  place(o.column, o.columnFraction, o.columnRest);
  place(o.row, o.rowFraction, o.rowRest);
  for (int q = 0; q < 256; ++q) o.weighted[q] = q * (k + 2) / layers;
  return o;
}

}  // namespace

void runClouds(OperationRun& run) {
  const int s = run.size;
  run.copyPreviousToTarget();
  const int s2 = 2 * run.p[1] + 16;
  run.random.seed(run.p[2] == 1 ? 255 : run.p[2]);
  const double layers = run.p[3];
  uint8_t* noise = run.gen.store.scratch();
  const std::size_t noiseBytes = static_cast<std::size_t>(s + 256) * (s + 256);
  // Filled in sequence before the row blocks, because the order of the draws decides the picture.
  for (std::size_t i = 0; i < noiseBytes; ++i) noise[i] = (run.random.draw() + 47) & 255;
  // The divisions of every octave are made once per column and row, not once per pixel.
  std::vector<CloudOctave> octaves;
  if (layers > 1) {
    // Eight layers give k = 1, 2 and 4 with weights 3/8, 4/8 and 6/8. They sum to more than 1,
    // hence the cap at 255 when the pixels are written. One layer or none gives no octave and a
    // black picture.
    for (int k = 1; k < layers; k *= 2) octaves.push_back(cloudOctave(k, s, s2, layers));
  }
  forRowBlocks(s, s, [&](int firstRow, int endRow) {
    std::vector<double> acc(s);
    for (int y = firstRow; y < endRow; ++y) {
      std::fill(acc.begin(), acc.end(), 0.0);
      for (const CloudOctave& o : octaves) {
        // Rows of the table are S bytes long although it holds (S + 256)^2 bytes.
        const uint8_t* top = noise + static_cast<std::size_t>(o.row[y]) * s;
        const uint8_t* bottom = top + s;
        const double fv = o.rowFraction[y], gv = o.rowRest[y];
        for (int x = 0; x < s; ++x) {
          const int iu = o.column[x];
          const double fu = o.columnFraction[x], gu = o.columnRest[x];
          const int t1 = truncToInt(double(top[iu + 1]) * fu + double(top[iu]) * gu);
          const int t2 = truncToInt(double(bottom[iu + 1]) * fu + double(bottom[iu]) * gu);
          // Interpolates along the row first, then between rows, truncating each time. The result
          // stays within 0 to 255 and can index the weights.
          const int q = truncToInt(t1 * gv + t2 * fv);
          acc[x] = acc[x] + o.weighted[q];
        }
      }
      uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
      for (int x = 0; x < s; ++x) setGray(row + 4 * x, std::min(255, truncToInt(acc[x])));
    }
  });
}

void runLGradient(OperationRun& run) {
  const int s = run.size;
  for (int y = 0; y < s; ++y) {
    // t is 0 on row 0, which gets p[4] to p[6] exactly, and stops short of 1: at s = 256 a blend
    // from 0 to 255 ends at 254.
    const double t = static_cast<double>(y) / s;
    const uint8_t r = static_cast<uint8_t>(truncToInt(run.p[4] * (1 - t) + run.p[1] * t));
    const uint8_t g = static_cast<uint8_t>(truncToInt(run.p[5] * (1 - t) + run.p[2] * t));
    const uint8_t b = static_cast<uint8_t>(truncToInt(run.p[6] * (1 - t) + run.p[3] * t));
    uint8_t* row = run.target + 4 * static_cast<std::size_t>(y) * s;
    for (int x = 0; x < s; ++x) setRGB(row + 4 * x, r, g, b);
  }
}

void runRenderScene(OperationRun& run) {
  // Without a callback the target stays as it was.
  if (run.gen.renderScene) run.gen.renderScene(run.p[1], run.p[2], run.stage);
}

}  // namespace wf
