// Operations that combine stages or move the previous stage in time and level.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/arithmetic.h"
#include "samplegen/sample_families.h"

namespace wf {

namespace {

// Gives "Env" and "Reverb" a stage to work on in place; frames they do not touch pass through
// unchanged.
void copyPrevious(SampleRun& r) {
  std::memmove(r.out, r.prev, static_cast<std::size_t>(r.length) * sizeof(int16_t));
}

// (p1 - 50) percent of the length, doubled, as "Shift" and "Roll" move.
int shiftOffset(const SampleRun& r) {
  // With p1 = 75 and 44,100 frames this is 11,025 * 2 = 22,050. A p1 of 50 moves nothing; 0 and
  // 100 move by a whole length.
  return ((r.p[1] - 50) * r.length / 100) * 2;
}

}  // namespace

void runSampleMixer(SampleRun& r) {
  const int16_t* a = r.referenced(r.p[1]);
  const int16_t* b = r.referenced(r.p[2]);
  const int a1 = r.p[3], a2 = r.p[4], mode = r.p[7];
  if (mode > 3 || r.length == 0) return;  // other modes keep the stage's content
  // Offsets past the end start from their remainder, so reads stay inside the stages.
  int e = r.p[5] % r.length, f = r.p[6] % r.length;
  for (int n = 0; n < r.length; ++n) {
    const double x = a[e], y = b[f];
    switch (mode) {
      case 0:
        r.out[n] = clampedSample((a1 * x + a2 * y) / 256);
        break;
      case 1:
        // The same sum as mode 0, but wrapped instead of limited: 40,000 is stored as -25,536 here
        // and as 32,767 there.
        r.out[n] = storedSample((a1 * x + a2 * y) / 256);
        break;
      case 2:
        r.out[n] = clampedSample(a1 * x / 256 - a2 * y / 256);
        break;
      case 3:
        // The product is divided by 256 only, so it reaches the limit early: two scaled values of
        // 4,000 give 62,500, stored as 32,767.
        r.out[n] = clampedSample((a1 * x / 256) * (a2 * y / 256) / 256);
        break;
    }
    if (++e == r.length) e = 0;
    if (++f == r.length) f = 0;
  }
}

void runMorf(SampleRun& r) {
  const int16_t* a = r.referenced(r.p[1]);
  const int16_t* b = r.referenced(r.p[2]);
  for (int n = 0; n < r.length; ++n) {
    // t runs from 0 to just below 1, so the sound starts as stage p2 and ends close to stage p1.
    const double t = static_cast<double>(n) / r.length;
    r.out[n] = storedSample(b[n] * (1 - t) + a[n] * t);
  }
}

void runEnv(SampleRun& r) {
  copyPrevious(r);
  const int u = (r.p[1] * r.length) / 100, v = (r.p[3] * r.length) / 100;
  // When the end is not after the start the loop does not run, so v - u is never zero in the
  // division.
  for (int n = u; n < v; ++n) {
    const double t = static_cast<double>(n - u) / (v - u);
    // A level of 64 is unity gain, since 4 * 64 / 256 = 1; going from 64 to 0, the gain halfway is
    // 0.5.
    r.out[n] = clampedSample(((4 * r.p[2]) * (1 - t) + (4 * r.p[4]) * t) * r.out[n] / 256);
  }
}

void runFlanger(SampleRun& r) {
  const int a = r.p[1], b = r.p[2];
  forEachFrame(r, [&](int n) {
    // Two readings swing apart around frame n by up to p2 / 2 frames; with p1 = 64 the sine makes
    // about one turn over the sample.
    const double w = b * std::sin(a * (static_cast<double>(n) / r.length) * 0.09817246875) * 0.5;
    const double j1 = n - w, j2 = n + w;
    // A position past the end reads frame 0 instead of silence; negative frame numbers are silent
    // through prevAt.
    const long i1 = j1 >= r.length ? 0 : truncToInt(j1);
    const long i2 = j2 >= r.length ? 0 : truncToInt(j2);
    r.out[n] = storedSample(0.5 * r.prevAt(i1) + 0.5 * r.prevAt(i2));
  });
}

void runReverse(SampleRun& r) {
  for (int n = 0; n < r.length; ++n) r.out[n] = r.prev[r.length - 1 - n];
}

void runVRoll(SampleRun& r) {
  // p1 = 127 adds nothing. At 191 the offset is 32,768, so a frame of 10,000 becomes 42,768 and
  // folds to 22,766.
  const int offset = (r.p[1] - 127) * 512;
  for (int n = 0; n < r.length; ++n) {
    r.out[n] = static_cast<int16_t>(foldedValue(r.prev[n] + offset));
  }
}

void runReverb(SampleRun& r) {
  copyPrevious(r);
  const int delay = r.p[1], a = r.p[2], b = r.p[3];
  // Echoes feed on echoes: frame n may already have received one when it is read.
  for (long n = 0; n + delay < r.length; ++n) {
    // The echo gain g / 64 grows with time up to a / 64: with b = 16 and a = 32 it reaches one
    // half at frame 32,768.
    const int g = std::min((b * static_cast<int>(n)) / 16384, a);
    const double echo = r.out[n] * g / 64.0 + r.out[n + delay];
    r.out[n + delay] = storedSample(foldedReal(echo));
  }
}

void runResample(SampleRun& r) {
  for (int n = 0; n < r.length; ++n) {
    // The read position advances p1 / 441 frames per output frame, so p1 = 147 plays at a third of
    // the speed. Past the end the output is silent.
    const double u = r.p[1] * (n * 0.000022675736961451248) * 100;
    r.out[n] = u >= r.length ? 0 : static_cast<int16_t>(r.prevAt(truncToInt(u)));
  }
}

// -32,768 has no positive counterpart in 16 bits and stays as it is.
void runSampleInvert(SampleRun& r) {
  for (int n = 0; n < r.length; ++n) r.out[n] = static_cast<int16_t>(-r.prev[n]);
}

void runVibrato(SampleRun& r) {
  const int a = r.p[1], b = r.p[2];
  forEachFrame(r, [&](int n) {
    // The position swings by up to 4 * p2 frames around n.
    const double u =
        n + 8 * b * std::sin(a * (static_cast<double>(n) / r.length) * 0.09817246875) * 0.5;
    const long j = u >= r.length ? 0 : truncToInt(u);
    r.out[n] = storedSample(r.prevAt(j) * 0.5);
  });
}

// A positive offset reads later frames, so the sound moves towards the start and the end falls
// silent.
void runShift(SampleRun& r) {
  const int delta = shiftOffset(r);
  for (int n = 0; n < r.length; ++n)
    r.out[n] = static_cast<int16_t>(r.prevAt(static_cast<long>(n) + delta));
}

void runSampleRoll(SampleRun& r) {
  const int delta = shiftOffset(r);
  for (int n = 0; n < r.length; ++n) {
    long j = static_cast<long>(n) + delta;
    // One wrap each way covers offsets up to a full length; a position still outside after it
    // reads as silence.
    if (j >= r.length) j -= r.length;
    if (j < 0) j += r.length;
    r.out[n] = static_cast<int16_t>(r.prevAt(j));
  }
}

// Writes no frames. p1 counts tenths of a second, so 10 gives 44,100 frames; r still holds the old
// length and pointers.
void runSetSize(SampleRun& r) {
  r.gen.current().length = r.p[1] * 4410;
}

}  // namespace wf
