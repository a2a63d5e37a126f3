// "Eq" and "Pluck": band passes made of two running sums over a history ring.

#include <cstring>
#include <memory>
#include <vector>

#include "base/arithmetic.h"
#include "samplegen/sample_families.h"

namespace wf {

namespace {

// Sum of the last A inputs over A + 1, minus the same over B. Window lengths may be negative (a
// "Pluck" band wider than its centre): the ring index wraps, and a zero divisor gives silence.
class BandFilter {
 public:
  int16_t next(int32_t x, int a, int b) {
    w_ = w_ == 0 ? kRing - 1 : w_ - 1;
    ring_[w_] = x;
    s1_ = wrapAdd(s1_, x - ring_[index(a)]);
    s2_ = wrapAdd(s2_, x - ring_[index(b)]);
    return static_cast<int16_t>(
        truncToInt(s1_ / static_cast<double>(a + 1) - s2_ / static_cast<double>(b + 1)));
  }

 private:
  static constexpr int kRing = 16384;
  int index(int offset) const { return ((w_ + offset) % kRing + kRing) % kRing; }
  int32_t ring_[kRing] = {};
  int w_ = 0;
  int32_t s1_ = 0, s2_ = 0;
};

}  // namespace

void runEq(SampleRun& r) {
  int sum = 0;
  for (int j = 1; j <= 6; ++j) sum += r.p[j];
  // With all gains 0 the division gives infinity and g the integer indefinite; the factors are
  // then only ever multiplied by gain 0, so they are kept as reals that cannot overflow.
  const double g = truncToInt(391680.0 / sum);
  std::memset(r.out, 0, static_cast<std::size_t>(r.length) * sizeof(int16_t));
  struct Band {
    int a, b, gain;
    double factor;
  };
  const Band bands[6] = {{5, 35, r.p[1], g},        {35, 70, r.p[2], g},
                         {70, 100, r.p[3], g},      {100, 150, r.p[4], g},
                         {150, 250, r.p[5], 2 * g}, {250, 400, r.p[6], 3 * g}};
  auto filter = std::make_unique<BandFilter>();
  for (const Band& band : bands) {
    *filter = BandFilter{};
    for (int n = 0; n < r.length; ++n) {
      const int16_t y = filter->next(r.prev[n], band.a, band.b);
      r.out[n] =
          clampedSample(static_cast<double>(band.gain) * band.factor * y / 256 / 256 + r.out[n]);
    }
  }
}

void runPluck(SampleRun& r) {
  const int f1 = r.p[1], f2 = r.p[2], bw = r.p[3];
  auto filter = std::make_unique<BandFilter>();
  for (int n = 0; n < r.length; ++n) {
    const double t = static_cast<double>(n) / r.length;
    const double c = f2 * (1 - t) + f1 * t;
    const int16_t y = filter->next(r.prev[n], truncToInt(c - bw), truncToInt(c + bw));
    r.out[n] = y == -32768 ? -32767 : y;
  }
}

}  // namespace wf
