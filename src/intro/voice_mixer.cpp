/*
 * Turns a song's samples into sound. mixSampleOf copies a sample into padded floats; mixVoice then
 * reads it at the voice's fixed-point position, interpolates, filters, applies the two gains and
 * adds the result to the output. setGains, setFilter and fadeOut only change the voice's state,
 * which mixVoice carries from frame to frame and from one block to the next.
 */
#include "intro/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace wf::intro {

namespace {

constexpr int kTaps = 8, kPhaseBits = 12, kPhases = 1 << kPhaseBits;
constexpr int kRampUpFrames = 16, kRampDownFrames = 42;

// The interpolation's taps for each of kPhases positions between two frames: a sinc cut off a
// little below the output's half rate, under an exact Blackman window.
struct SincTable {
  float taps[kPhases][kTaps];
  SincTable() {
    constexpr double kPi = 3.14159265358979323846, kCutoff = 0.97;
    for (int p = 0; p < kPhases; ++p) {
      double sum = 0;
      double w[kTaps];
      for (int t = 0; t < kTaps; ++t) {
        // Tap 3 lies on the frame at the position and tap 4 on the one after: at phase 0, x runs
        // from -3 to 4, at phase 2048 from -3.5 to 3.5.
        const double x = t - (kTaps / 2 - 1) - static_cast<double>(p) / kPhases;
        const double n = (x + kTaps / 2) / kTaps;  // 0 .. 1 across the window
        const double window =
            0.42659 - 0.49656 * std::cos(2 * kPi * n) + 0.076849 * std::cos(4 * kPi * n);
        const double sinc = x == 0 ? 1.0 : std::sin(kPi * kCutoff * x) / (kPi * kCutoff * x);
        w[t] = sinc * window * kCutoff;
        sum += w[t];
      }
      // Each phase passes a constant at its own level.
      for (int t = 0; t < kTaps; ++t) taps[p][t] = static_cast<float>(w[t] / sum);
    }
  }
};

const SincTable& sincTable() {
  static const SincTable table;
  return table;
}

}  // namespace

MixSample mixSampleOf(const music::Sample& s) {
  MixSample m;
  m.length = static_cast<uint32_t>(s.pcm.size());
  m.loopStart = s.loopStart;
  m.loopEnd = s.loopEnd;
  m.sustainStart = s.sustainStart;
  m.sustainEnd = s.sustainEnd;
  m.flags = s.flags;
  m.data.assign(m.length + 2 * MixSample::kPad, 0.0f);
  for (uint32_t i = 0; i < m.length; ++i) m.data[MixSample::kPad + i] = s.pcm[i] / 32768.0f;
  // Behind the end, the taps read what the loop plays next.
  if ((s.flags & music::Sample::kLoop) && s.loopEnd == m.length && s.loopEnd > s.loopStart) {
    // For a loop of frames 10 to 14 at the end of a 14-frame sample, the pad holds 13, 12, 11, 10,
    // 10 ... when it is ping-pong and 10, 11, 12, 13, 10 ... when it runs forward.
    const uint32_t span = s.loopEnd - s.loopStart;
    for (uint32_t k = 0; k < MixSample::kPad; ++k) {
      const uint32_t from = (s.flags & music::Sample::kPingPong)
                                ? s.loopEnd - 1 - std::min(k, span - 1)
                                : s.loopStart + k % span;
      m.data[MixSample::kPad + m.length + k] = s.pcm[from] / 32768.0f;
    }
  }
  return m;
}

void Voice::setGains(float l, float r, bool ramp, int frames) {
  targetLeft = l;
  targetRight = r;
  if (!ramp) {
    left = l;
    right = r;
    rampLeft = 0;
    return;
  }
  if (l == left && r == right) return;
  // Both sides share one ramp, chosen by their sum: from 0.5 and 0.5 to 0.8 and 0.1 the sum falls,
  // so the left side too takes 42 frames, though it rises.
  const bool rising = std::fabs(l) + std::fabs(r) > std::fabs(left) + std::fabs(right);
  rampLeft = frames > 0 ? frames : rising ? kRampUpFrames : kRampDownFrames;
  stepLeft = (l - left) / rampLeft;
  stepRight = (r - right) / rampLeft;
}

void Voice::fadeOut() {
  if (!active) return;
  setGains(0, 0, true);
  // A silent voice gets no ramp whose end would free it, so it is freed here.
  if (rampLeft == 0) active = false;
  stopAfterRamp = true;
}

// The filter's memory, y1 and y2, is kept, so the cutoff can move while the voice sounds. At
// cutoff 127 an envelope of 256 gives about 5.1 kHz and 0 about 820 Hz; -256 gives about 130 Hz at
// any cutoff.
void Voice::setFilter(int cutoff, int resonance, int envelope, int rate) {
  // IT's filter: cutoff 0 .. 127 over about seven octaves from 130 Hz, moved by the filter
  // envelope (-256 .. 256); resonance 0 .. 127 up to 24 dB.
  const double hz = std::min(
      110.0 * std::pow(2.0, 0.25 + cutoff * (envelope + 256) / (24.0 * 512.0)), rate / 2.0);
  const double fc = hz * 2.0 * 3.14159265358979323846 / rate;
  const double damping = std::pow(10.0, -(24.0 / 128.0) * resonance / 20.0);
  double d = std::min((1.0 - 2.0 * damping) * fc, 2.0);
  d = (2.0 * damping - d) / fc;
  const double e = 1.0 / (fc * fc);
  // The three factors add up to 1, so a steady input settles at its own level.
  fg = static_cast<float>(1.0 / (1.0 + d + e));
  fb0 = static_cast<float>((d + e + e) / (1.0 + d + e));
  fb1 = static_cast<float>(-e / (1.0 + d + e));
  filtered = true;
}

void mixVoice(Voice& v, float* out, int frames) {
  const SincTable& sinc = sincTable();
  const MixSample& s = *v.sample;
  const float* data = s.frames();
  for (int f = 0; f < frames && v.active; ++f) {
    const auto index = static_cast<int64_t>(v.position >> 32);
    const float* taps = sinc.taps[(v.position >> (32 - kPhaseBits)) & (kPhases - 1)];
    // Position 5.5 is index 5 and phase 2048, and reads frames 2 to 9. At index 0 the first three
    // taps fall in the zeros before the sample.
    const float* at = data + index - (kTaps / 2 - 1);
    float y = 0;
    for (int t = 0; t < kTaps; ++t) y += at[t] * taps[t];
    if (songUses(music::kPartFilter) && v.filtered) {
      y = y * v.fg + v.y1 * v.fb0 + v.y2 * v.fb1;
      v.y2 = v.y1;
      v.y1 = y;
    }
    out[2 * f] += y * v.left;
    out[2 * f + 1] += y * v.right;
    if (v.rampLeft > 0) {
      v.left += v.stepLeft;
      v.right += v.stepRight;
      if (--v.rampLeft == 0) {
        // Set outright, since the rounded steps may not add up to the target exactly.
        v.left = v.targetLeft;
        v.right = v.targetRight;
        if (v.stopAfterRamp) v.active = false;
      }
    }
    // On to the next frame, turned at the ends of the loop that plays.
    const bool sustain =
        songUses(music::kPartSustainLoops) && v.sustained && (s.flags & music::Sample::kSustain);
    // Once the note is released, the next frame already goes by the plain loop or, without one,
    // the sample's end.
    const bool loops = sustain || (s.flags & music::Sample::kLoop);
    const uint64_t start = static_cast<uint64_t>(sustain ? s.sustainStart : s.loopStart) << 32;
    const uint64_t end =
        static_cast<uint64_t>(loops ? (sustain ? s.sustainEnd : s.loopEnd) : s.length) << 32;
    const bool pingPong =
        songUses(music::kPartPingPong) &&
        (s.flags & (sustain ? music::Sample::kSustainPingPong : music::Sample::kPingPong)) != 0;
    if (songUses(music::kPartPingPong) && v.backwards) {
      // Compared by adding, as the unsigned position would wrap below 0. With start 10, step 2 and
      // position 11, the voice turns at 10 and lands on 11 again.
      if (v.position < start + v.step) {
        v.position = start + (start + v.step - v.position);
        v.backwards = false;
      } else {
        v.position -= v.step;
      }
    } else {
      v.position += v.step;
    }
    if (!v.backwards && v.position >= end) {
      if (!loops || end <= start) {
        v.active = false;
      } else if (pingPong) {
        // The loop's last frame sounds twice, as the mirrored pad has it: with the end at 14,
        // position 14 turns to 13, and 14.5 to 12.5.
        const uint64_t over = v.position - end;
        const uint64_t span = end - start;
        v.position = end - (uint64_t{1} << 32) - std::min(over, span - 1);
        v.backwards = true;
      } else {
        // The remainder also covers a step longer than the loop: in a loop of 10 to 14, position
        // 19.5 becomes 11.5.
        v.position = start + (v.position - start) % (end - start);
      }
    }
  }
}

}  // namespace wf::intro
