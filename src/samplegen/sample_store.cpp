/*
 * Builds the wave tables shared by the whole program, maps stage numbers to places in one sample
 * store, and converts computed values to 16 bits. A stage's place is its number times twice the
 * current sample's length, counted from the end of a silent headroom. Changing the length
 * therefore changes where the later stages are found, and pointers taken before the change belong
 * to the old layout.
 */
#include "samplegen/sample_store.h"

#include <cmath>

#include "base/arithmetic.h"
#include "base/random_generator.h"

namespace wf {

const WaveTables& waveTables() {
  // Built on first use, once for the whole program: the tables never change.
  static const std::unique_ptr<const WaveTables> tables = [] {
    auto t = std::make_unique<WaveTables>();
    // The noise table is the generator's sequence from seed 0, as the player builds it.
    RandomGenerator random;
    random.seed(0);
    for (int i = 0; i < 65536; ++i) {
      t->square[i] = i <= 32767 ? 32767 : -32767;
      t->triangle[i] = i <= 32767 ? -32767 + 2 * i : 98301 - 2 * i;
      // The straight ramp is the lower of the two in the first half and the cosine in the second:
      // at index 16,384 the ramp gives 16,383 against about 23,179.
      t->softSaw[i] = std::min(truncToInt(32767 * std::cos(i * 0.00004791259765625001)), 32767 - i);
      t->saw[i] = 32767 - i;
      // One draw per index, in index order: an extra draw or another order would give a different
      // table.
      t->noise[i] = (random.draw() % 32767) * 2 - 32768;
    }
    return t;
  }();
  return *tables;
}

SampleGenerator::SampleGenerator() = default;

void SampleGenerator::swap(SampleGenerator& other) noexcept {
  std::swap(slots, other.slots);
  std::swap(currentSample, other.currentSample);
  std::swap(currentStage, other.currentStage);
  stagesNotRun.swap(other.stagesNotRun);
  scratch.swap(other.scratch);
  store_.swap(other.store_);
}

// Leaves the list as it is, so a second call repeats the same warnings until the caller clears it.
Diagnostics stageWarnings(const SampleGenerator& gen) {
  Diagnostics warnings;
  for (const SampleGenerator::StageNotRun& s : gen.stagesNotRun) {
    warnings.push_back({Diagnostic::Severity::kWarning, 0,
                        "stage " + std::to_string(s.stage) + " of " + std::to_string(s.length) +
                            " frames does not fit the stage store; it is not run"});
  }
  return warnings;
}

bool hasCommands(const SampleGenerator& gen) {
  for (int s = 0; s < kSampleSlots; ++s) {
    if (gen.slots[s].count > 0) return true;
  }
  return false;
}

bool SampleGenerator::stageFits(int s) const {
  const std::size_t span = 2 * static_cast<std::size_t>(current().length);
  // At 441,000 frames a span is 882,000 elements and exactly 29 spans follow the headroom, so
  // stage 28 is the last that fits.
  return s >= -1 &&
         (static_cast<std::size_t>(s) + 1) * span <= kSampleStoreElements - kSampleHeadroom;
}

const int16_t* SampleGenerator::stage(int s) const {
  const int16_t* base = store_.data() + kSampleHeadroom;
  if (!stageFits(s)) return base - kSampleHeadroom;  // silence: the headroom is never written
  return base + static_cast<std::ptrdiff_t>(s) * 2 * current().length;
}

int16_t* SampleGenerator::writableStage(int s) {
  // Stage -1 can be read but not written, which keeps the headroom silent; callers must expect
  // null.
  if (s < 0 || !stageFits(s)) return nullptr;
  return store_.data() + kSampleHeadroom + static_cast<std::ptrdiff_t>(s) * 2 * current().length;
}

int16_t clampedSample(double v) {
  // NaN fails both comparisons below and has no defined conversion to an integer, so it is caught
  // first.
  if (std::isnan(v)) return 0;
  v = v > 32767 ? 32767 : (v < -32767 ? -32767 : v);
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

int16_t storedSample(double v) {
  return static_cast<int16_t>(truncToInt(v));
}

double foldedReal(double x) {
  if (x > 32767) return 32767 - (x - 32767);
  if (x < -32767) return -32767 - (x + 32767);
  return x;
}

// 40,000 folds to 25,534. Only one reflection is made, so inputs beyond +-98,301 still come out of
// range.
int32_t foldedValue(int32_t x) {
  if (x > 32767) return 32767 - (x - 32767);
  if (x < -32767) return -32767 - (x + 32767);
  return x;
}

}  // namespace wf
