// Compressors, the distorter, normalising and the loop smoother.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "samplegen/sample_families.h"

namespace wf {

namespace {

constexpr double kOneOver32678 = 0.00003060162800660995;  // the player's constant, not 1/32,768

template <bool kSquared>
void compress(SampleRun& r) {
  const double c = r.p[1] * kDivide255;
  for (int n = 0; n < r.length; ++n) {
    const double x = r.prev[n];
    const double d = (32768 - std::fabs(x)) * kOneOver32678;
    // The gain falls as the input gets louder. With c = 0.5 and x = 16384, d is about 0.501, so
    // the gain is about 1.50, or 1.00 when squared.
    r.out[n] = storedSample(x * (c + (1 - c) * 4 * (kSquared ? d * d : d)));
  }
}

}  // namespace

void runCompress(SampleRun& r) {
  compress<false>(r);
}
void runCompress2(SampleRun& r) {
  compress<true>(r);
}

void runSlewCompressor(SampleRun& r) {
  if (r.length == 0) return;
  const double a = r.p[1] * kDivide255, b = r.p[2] * kDivide255;
  double y = r.prev[0];
  r.out[0] = storedSample(y);
  const double m = b * 32768;
  for (int n = 1; n < r.length; ++n) {
    double delta = r.prev[n] - y;
    delta = delta > m ? m : (delta < -m ? -m : delta);
    // The divisor is 32768 squared, so large steps are followed more closely than small ones. With
    // a = 1, a delta of 16384 moves y by a quarter of it, 4096; with a = 0 the whole limited step
    // is taken.
    y = y + delta * (a * delta * delta / 1073741824.0 + (1 - a));
    y = y > 32767 ? 32767 : (y < -32767 ? -32767 : y);
    r.out[n] = storedSample(y);
  }
}

void runDistorter(SampleRun& r) {
  const double a = r.p[1] * kDivide255, b = r.p[2] * kDivide255;
  double c = r.p[3] * kDivide255;
  if (c <= 0) c = 0.001;
  for (int n = 0; n < r.length; ++n) {
    const double q = std::fabs(static_cast<double>(r.prev[n])) / 32768;
    // Two straight lines through (0, 0), (c, a) and (1, b). With a = 0.8, b = 1 and c = 0.5, q =
    // 0.25 gives 0.4 and q = 0.75 gives 0.9.
    const double g = q < c ? a * q / c : a + (q - c) / (1 - c) * (b - a);
    r.out[n] = clampedSample((r.prev[n] < 0 ? -g : g) * 32768);
  }
}

void runNormalise(SampleRun& r) {
  int peak = 0;
  for (int n = 0; n < r.length; ++n) peak = std::max(peak, std::abs(static_cast<int>(r.prev[n])));
  const double scale = 32765.0 / peak;
  for (int n = 0; n < r.length; ++n) r.out[n] = storedSample(scale * r.prev[n]);
}

void runEasyLoop(SampleRun& r) {
  const double x = r.p[1] * kDivide255;
  const double b = r.length * x * 0.5;
  const int h = r.length / 2;
  for (int n = 0; n < r.length; ++n) {
    double v = r.prev[n];
    // Both ends fade into the middle so that the last sample leads into the first. For length 1000
    // and x = 0.5, b is 250: sample 0 becomes old sample 500 and sample 999 nearly old 499. With x
    // = 0 neither branch is taken.
    if (n < b) {
      const double t = n / b;
      v = (1 - t) * r.prevAt(h + n) + t * r.prev[n];
    } else if (n > r.length - b) {
      const double t = (r.length - n) / b;
      v = (1 - t) * r.prevAt(n - h) + t * r.prev[n];
    }
    r.out[n] = clampedSample(v);
  }
}

}  // namespace wf
