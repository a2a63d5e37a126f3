#pragma once
// Samples: command lists rendered to 16-bit mono at 44,100 Hz, one stage per command, in a stage
// store shared by the current sample; and the five waveform tables the oscillators read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/diagnostic.h"
#include "base/lazy_slots.h"
#include "base/zeroed_array.h"
#include "samplegen/sample_command.h"
#include "samplegen/sample_operations.h"

namespace wf {

inline constexpr int kSampleSlots = 255;
inline constexpr int kSampleRecords = 256;  // record 255 is scratch for swaps
inline constexpr int kMaxSampleCommands = 255;
inline constexpr int kDefaultSampleLength = 44'100;
inline constexpr int kMaxSampleLength = 441'000;
inline constexpr std::size_t kSampleHeadroom = 2 * kMaxSampleLength;  // elements: one stage span
inline constexpr std::size_t kSampleStoreElements = 26'460'000;       // 52,920,000 bytes

struct SampleSlot {
  int32_t count = 0;
  int32_t length = kDefaultSampleLength;
  std::array<SampleCommand, kSampleRecords> commands{};
};

struct WaveTables {
  std::array<int32_t, 65536> square, triangle, softSaw, saw, noise;
};

// The five tables, the same for every sample generator; made when first asked for.
const WaveTables& waveTables();

class SampleGenerator {
 public:
  SampleGenerator();

  // Made when first written: most workspaces never make a sound.
  LazySlots<SampleSlot, kSampleSlots> slots;
  int currentSample = 0;
  int currentStage = -1;  // the selected command; -1 when there is none
  // The stages the last runs could not do, as they did not fit the store: shown (as
  // stageWarnings says them) and cleared by the caller. Numbers, not text: an intro that makes
  // sounds runs the same code and has no one to show text to.
  struct StageNotRun {
    int stage, length;
  };
  std::vector<StageNotRun> stagesNotRun;
  // Working arrays of the double-precision filters, kept between runs.
  std::array<std::vector<double>, 2> scratch;

  // Trades everything with `other` without copying the store: samples are not part of a pack and
  // stay when the editor opens one.
  void swap(SampleGenerator& other) noexcept;

  SampleSlot& current() { return slots[currentSample]; }
  const SampleSlot& current() const { return slots[currentSample]; }

  // Whether stage s of the current sample lies in the store.
  bool stageFits(int s) const;
  // Stage s of the current sample (stage -1 is the silent headroom). A stage that does not fit
  // reads as silence.
  const int16_t* stage(int s) const;
  int16_t* writableStage(int s);

 private:
  ZeroedArray<int16_t, kSampleStoreElements> store_;
};

// "stage 29 of 441000 frames does not fit the stage store; it is not run": the stages not run, as
// warnings without a line.
Diagnostics stageWarnings(const SampleGenerator& gen);

// Whether any sample of `gen` has commands.
bool hasCommands(const SampleGenerator& gen);

// Conversions of results to 16-bit samples.
int16_t clampedSample(double v);  // to -32767 .. 32767 and truncated; NaN gives 0
int16_t storedSample(double v);   // truncated, low 16 bits kept
int32_t foldedValue(int32_t x);   // one reflection at +-32767
double foldedReal(double x);      // the same reflection before truncation

}  // namespace wf
