// The "vox_" filters: computed in double precision, then clamped and truncated into the stage.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/parallel_rows.h"
#include "samplegen/sample_families.h"

namespace wf {

namespace {

double clampReal(double v) {
  return v > 32767 ? 32767 : (v < -32767 ? -32767 : v);
}

// The state-variable low-pass both "vox_LP_Filter" variants share; `coefficients(n, fc, q)` gives
// the cut-off and resonance factors of frame n.
template <typename Coefficients>
void stateVariableLowPass(SampleRun& r, const Coefficients& coefficients) {
  if (r.length == 0) return;
  double fc, q;
  coefficients(0, fc, q);
  double band = q, low = q;
  for (int n = 0; n < r.length; ++n) {
    coefficients(n, fc, q);
    const double g = 1 - fc * q;
    band = g * band - fc * low + fc * r.prev[n];
    low = g * low + fc * band;
    r.out[n] = clampedSample(low);
  }
}

}  // namespace

void runLsFilter(SampleRun& r) {
  const double x = r.p[1] * kDivide255;
  const double a = 1 - (1 - x) * (1 - x);
  const std::size_t length = static_cast<std::size_t>(r.length);
  if (length == 0) return;
  // The passes reuse the generator's scratch arrays: fresh pages for every run cost more than
  // the filter.
  std::vector<double>& u = r.gen.scratch[0];
  std::vector<double>& v = r.gen.scratch[1];
  u.assign(r.prev, r.prev + length);
  v.resize(length);
  for (int pass = 0; pass < 8; ++pass) {
    v[0] = (1 - a) * u[0];
    for (std::size_t n = 1; n < length; ++n) v[n] = (1 - a) * u[n] + a * v[n - 1];
    if (a != 0) {
      for (std::size_t n = 0; n < length; ++n) {
        v[n] = (v[n] - (1 - a) * u[n] / (a + 1)) * (a + 1) / (2 * a);
      }
    }
    std::swap(u, v);  // the next pass reads this one's output
  }
  for (std::size_t n = 0; n < length; ++n) r.out[n] = clampedSample(u[n]);
}

void runHsFilter(SampleRun& r) {
  if (r.length == 0) return;
  const double x = r.p[1] * kDivide255;
  const double a = 1 - (1 - x) * (1 - x);
  double y = (1 - a) * r.prev[0];
  r.out[0] = storedSample(y);
  for (int n = 1; n < r.length; ++n) {
    y = clampReal((1 - a) * r.prev[n] - a * y);
    r.out[n] = storedSample(y);
  }
}

void runResonator(SampleRun& r) {
  if (r.length < 2) return;
  const int f = r.p[2] + 100 * r.p[1];
  const double res = r.p[3] * kDivide255, dec = r.p[4] * kDivide255;
  const double y0 = r.prev[0];
  const double y1 = 2 * res * std::cos(f * kSampleTwoPi) * r.prev[0] + r.prev[1];
  r.out[0] = storedSample(y0);
  r.out[1] = storedSample(y1);
  // Both feedback terms use the previous output from frame 3 on; frame 2 takes y0 as the second.
  double previous = y1, second = y0;
  for (int n = 2; n < r.length; ++n) {
    const double omega =
        f * (dec * (1 - static_cast<double>(n) / r.length) + 1 - dec) * kSampleTwoPi;
    const double y =
        clampReal(2 * res * std::cos(omega) * previous - res * res * second + r.prev[n]);
    r.out[n] = storedSample(y);
    previous = y;
    second = y;
  }
}

void runFmOperator(SampleRun& r) {
  const int f = r.p[2] + 100 * r.p[1];
  const double amp = r.p[3] * kDivide255;
  const int m = r.p[5] + 100 * r.p[4];
  double phase = 0;
  for (int n = 0; n < r.length; ++n) {
    phase = f + phase + m * r.prev[n] * 0.00003051850947599719;
    r.out[n] = clampedSample(amp * std::sin(phase * kSampleTwoPi) * 32768);
  }
}

void runHpFilter(SampleRun& r) {
  const int f = r.p[2] + 100 * r.p[1];
  double h[257];
  for (int t = 0; t < 257; ++t) {
    h[t] = t == 129 ? 1 - f * 0.000045351473922902495
                    : -std::sin((t - 129) * f * kSampleTwoPi) / ((t - 129) * 3.141592653589793);
  }
  const long length = r.length;
  // Taps whose frame falls outside the stage are left out; each sum keeps tap order.
  auto one = [&](long n) {
    const long first = std::max(0L, 128 - n), last = std::min(256L, length - 1 - n + 128);
    double sum = 0;
    for (long t = first; t <= last; ++t) sum += h[t] * r.prev[n + t - 128];
    r.out[n] = clampedSample(sum);
  };
  forRowBlocks(
      r.length, 257,
      [&](int begin, int end) {
        long n = begin;
        // Away from the ends every tap is in: four frames at once, each its own sum in the same
        // order, so the processor overlaps four chains of additions.
        for (; n < std::min<long>(end, 128); ++n) one(n);
        for (; n + 3 < end && n + 3 + 128 <= length - 1; n += 4) {
          double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
          const int16_t* x = r.prev + n - 128;
          for (int t = 0; t <= 256; ++t) {
            s0 += h[t] * x[t];
            s1 += h[t] * x[t + 1];
            s2 += h[t] * x[t + 2];
            s3 += h[t] * x[t + 3];
          }
          r.out[n] = clampedSample(s0);
          r.out[n + 1] = clampedSample(s1);
          r.out[n + 2] = clampedSample(s2);
          r.out[n + 3] = clampedSample(s3);
        }
        for (; n < end; ++n) one(n);
      },
      16 * 1024 * 257);
}

void runLpFilter(SampleRun& r) {
  const int c = r.p[1] / 2, res = r.p[2] / 2;
  const double fc = std::pow(0.5, (128 - c) * 0.0625), q = std::pow(0.5, (res + 24) * 0.0625);
  stateVariableLowPass(r, [&](int, double& f, double& qq) { f = fc, qq = q; });
}

void runLpFilter2(SampleRun& r) {
  const int c = r.p[1] / 2, res = r.p[2] / 2;
  const int cs = r.p[3], ca = r.p[4], rs = r.p[5], ra = r.p[6];
  const double ph = r.p[7] * kDivide255;
  constexpr double kSweep = 0.09817477042468103;  // pi / 32
  stateVariableLowPass(r, [&](int n, double& f, double& q) {
    const double m = static_cast<double>(n) / r.length;
    f = std::pow(0.5, ((128 - c) + 0.5 * ca * std::sin(ph + cs * m * kSweep)) * 0.0625);
    q = std::pow(0.5, (0.5 * ra * std::sin(ph + rs * m * kSweep) + res + 24) * 0.0625);
  });
}

}  // namespace wf
