// Oscillators and additive packs: they read no stage.

#include <cmath>

#include "base/arithmetic.h"
#include "samplegen/sample_families.h"

namespace wf {

namespace {

// "Sinus" and "AbsSinus": the phase in whole steps of 360/256 degrees, the player's 6.28.
template <bool kAbsolute>
void sine(SampleRun& r) {
  const int f = r.p[1], a = r.p[2];
  // Integer division keeps whole degrees: a phase of 64 gives 90, and the largest, 255, gives 358
  // rather than 358.6.
  const int d = (r.p[3] * 360) / 256;
  // The factor is 6.28 / 360, so 90 degrees become 1.57.
  const double phase = d * 0.017444444444444446;
  forEachFrame(r, [&](int n) {
    // Dividing by 256 keeps the peak just below full scale: amplitude 255 reaches 255 * 32767 /
    // 256, about 32639.
    double s = std::sin((n * f) * kSampleK + phase);
    if (kAbsolute) s = std::fabs(s);
    r.out[n] = storedSample(s * (a * 32767) / 256);
  });
}

// Shared by the four waveforms read from a table. Nothing is carried from frame to frame; the
// position comes from n alone, so no rounding error builds up.
void table(SampleRun& r, const std::array<int32_t, 65536>& t) {
  const int f = r.p[1], a = r.p[2], phi = r.p[3];
  for (int n = 0; n < r.length; ++n) {
    // A phase step is 256 of the 65,536 entries, so phase 64 starts a quarter of the way in. The
    // mask wraps the position round the table and keeps the index in range.
    const int i = truncToInt(phi * 256 + (n * f) * kTableStep) & 0xFFFF;
    r.out[n] = static_cast<int16_t>((a * t[i]) / 256);
  }
}

}  // namespace

void runSinus(SampleRun& r) {
  sine<false>(r);
}
void runAbsSinus(SampleRun& r) {
  sine<true>(r);
}
void runSquare(SampleRun& r) {
  table(r, waveTables().square);
}
void runTriangle(SampleRun& r) {
  table(r, waveTables().triangle);
}
void runSaw(SampleRun& r) {
  table(r, waveTables().saw);
}
void runSoftSaw(SampleRun& r) {
  table(r, waveTables().softSaw);
}

void runNoise(SampleRun& r) {
  const int f = r.p[1], a = r.p[2];
  for (int n = 0; n < r.length; ++n) {
    // The frequency sets how fast the fixed noise table is walked, so the noise repeats once the
    // index wraps. At frequency 0 all frames take entry 0.
    const int i = truncToInt((n * f) * kTableStep) & 0xFFFF;
    r.out[n] = static_cast<int16_t>((a * waveTables().noise[i]) / 256);
  }
}

void runSinPack(SampleRun& r) {
  const double k = kSampleK;
  forEachFrame(r, [&](int n) {
    // The strengths add up to 4 * 6096 + 96 + 196 + 1396 + 2096 = 28168, so the sum stays within
    // 16 bits even if all sines peak together.
    const double v = 6096 * (std::sin(n * 0.0032040816326530616) + std::sin((220 * n) * k) +
                             std::sin((110 * n) * k) + std::sin((55 * n) * k)) +
                     96 * std::sin((3440 * n) * k) + 196 * std::sin((1720 * n) * k) +
                     1396 * std::sin((880 * n) * k) + 2096 * std::sin((440 * n) * k);
    r.out[n] = storedSample(v);
  });
}

void runSinPackSlide(SampleRun& r) {
  const int a = r.p[1], b = r.p[2];
  const double k = kSampleK;
  forEachFrame(r, [&](int n) {
    // a = 128 holds the frequency at b; smaller values raise it and larger ones lower it. With a =
    // 1 and b = 440 it has reached 567 at frame 256.
    double v = b - (a - 128) * static_cast<double>(n) / 256;
    // Stops a falling slide at 30, before v could reach zero and turn negative.
    if (v < 30) v = 30;
    const double g = n * v;
    const double value = 6096 * (std::sin(g * k / 8) + std::sin(g * k / 16) + std::sin(g * k / 2) +
                                 std::sin(g * k / 4)) +
                         2096 * std::sin(g * k) + 1396 * std::sin(2 * g * k) +
                         196 * std::sin(4 * g * k) + 96 * std::sin(8 * g * k);
    r.out[n] = storedSample(value);
  });
}

void runBaseDrum(SampleRun& r) {
  const double k = kSampleK;
  forEachFrame(r, [&](int n) {
    const double c = n;
    // The divisor grows with the frame number, so the phase advances ever more slowly and the
    // pitch falls. The other four sines work alike, with their own start frequency and rate of
    // fall.
    const double d = std::sin(c * 3520 / (c * 0.0014285714285714286 + 1) * k);
    const double e = std::sin(c * 2640 / (c * 0.00125 + 1) * k);
    const double g = std::sin(c * 1760 / (c * 0.0025 + 1) * k);
    const double h = std::sin(c * 880 / (c * 0.00125 + 1) * k);
    const double l = std::sin(c * 440 / (c * 0.0011111111111111111 + 1) * k);
    // The nested halving weights d and e by 1/16 each, g by 1/8, h by 1/4 and l by 1/2. The
    // weights add up to 1, so the mix cannot exceed 32767.
    const double v =
        ((((32767 * d + 32767 * e) * 0.5 + 32767 * g) * 0.5 + 32767 * h) * 0.5 + 32767 * l) * 0.5;
    r.out[n] = storedSample(v);
  });
}

void runSinPack2(SampleRun& r) {
  const double k = kSampleK;
  forEachFrame(r, [&](int n) {
    const double x = static_cast<double>(r.p[1]) * n;
    double sum = 0;
    // p[1] is the frequency, so the strength of harmonic h is in p[h + 1].
    for (int h = 1; h <= 6; ++h) sum += r.p[h + 1] * std::sin(h * k * x);
    // 5461.17 is a sixth of 32767: six harmonics at 255 add up to about 32639 at most.
    r.out[n] = storedSample(sum / 256 * 5461.166666666666);
  });
}

void runSSawPack(SampleRun& r) {
  const auto& saw = waveTables().softSaw;
  forEachFrame(r, [&](int n) {
    double sum = 0;
    for (int h = 1; h <= 6; ++h) {
      // The product is formed as a double, since frame, frequency and harmonic together can
      // outgrow an int; the mask then wraps it into the table.
      const int i = truncToInt(static_cast<double>(n) * r.p[1] * h * kTableStep) & 0xFFFF;
      sum += r.p[h + 1] * saw[i] / 256.0;
    }
    // A sixth of the sum, so that six harmonics together stay within the range of a single one.
    r.out[n] = storedSample(0.16666666666666666 * sum);
  });
}

}  // namespace wf
