#pragma once
// What one sample operation sees: its output stage O, the previous stage P, the length and
// command count of the current sample, and the command's parameters.

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/parallel_rows.h"
#include "samplegen/sample_store.h"

namespace wf {

inline constexpr double kDivide255 = 0.00392156862745098;       // "/ 255" as the player multiplies
inline constexpr double kSampleK = 0.00014240362811791384;      // 6.28 / 44,100
inline constexpr double kSampleTwoPi = 0.00014247585730565955;  // 2 pi / 44,100
inline constexpr double kTableStep = 1.486077097505669;         // 65,536 / 44,100

struct SampleRun {
  SampleGenerator& gen;
  int length;                            // L
  int count;                             // N
  int stage;                             // s
  int16_t* out;                          // O, stage s
  const int16_t* prev;                   // P, stage min(s - 1, N - 2)
  std::array<int, kSampleParams + 1> p;  // p[1] .. p[7], within 0 .. the maxima

  // Another stage named by a parameter: stage min(p, N - 2).
  const int16_t* referenced(int param) const { return gen.stage(std::min(param, count - 2)); }
  // P[i], silent outside 0 .. L - 1.
  int32_t prevAt(long i) const { return i < 0 || i >= length ? 0 : prev[i]; }
};

using SampleOperationFunction = void (*)(SampleRun&);

// body(n) for every frame, frames split among the cores; only for frames computed independently
// of each other, so the result is that of one pass in order.
template <typename Body>
void forEachFrame(const SampleRun& r, const Body& body) {
  forRowBlocks(
      r.length, 1,
      [&](int first, int end) {
        for (int n = first; n < end; ++n) body(n);
      },
      16 * 1024);
}

}  // namespace wf
