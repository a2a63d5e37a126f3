#include "samplegen/sample_executor.h"

#include <algorithm>

#include "samplegen/sample_families.h"

namespace wf {

namespace {

constexpr std::array<SampleOperationFunction, kSampleOperationCount> buildDispatch() {
  std::array<SampleOperationFunction, kSampleOperationCount> f{};
  f[kSinus] = runSinus;
  f[kAbsSinus] = runAbsSinus;
  f[kSquare] = runSquare;
  f[kTriangle] = runTriangle;
  f[kSaw] = runSaw;
  f[kSoftSaw] = runSoftSaw;
  f[kNoise] = runNoise;
  f[kSampleMixer] = runSampleMixer;
  f[kMorf] = runMorf;
  f[kEnv] = runEnv;
  f[kFlanger] = runFlanger;
  f[kEq] = runEq;
  f[kReverse] = runReverse;
  f[kSinPack] = runSinPack;
  f[kPluck] = runPluck;
  f[kVRoll] = runVRoll;
  f[kReverb] = runReverb;
  f[kSinPackSlide] = runSinPackSlide;
  f[kBaseDrum] = runBaseDrum;
  f[kResample] = runResample;
  f[kSampleInvert] = runSampleInvert;
  f[kCompress] = runCompress;
  f[kCompress2] = runCompress2;
  f[kSinPack2] = runSinPack2;
  f[kSSawPack] = runSSawPack;
  f[kVibrato] = runVibrato;
  f[kShift] = runShift;
  f[kSampleRoll] = runSampleRoll;
  f[kSetSize] = runSetSize;
  f[kLsFilter] = runLsFilter;
  f[kHsFilter] = runHsFilter;
  f[kResonator] = runResonator;
  f[kSlewCompressor] = runSlewCompressor;
  f[kDistorter] = runDistorter;
  f[kFmOperator] = runFmOperator;
  f[kHpFilter] = runHpFilter;
  f[kLpFilter] = runLpFilter;
  f[kNormalise] = runNormalise;
  f[kEasyLoop] = runEasyLoop;
  f[kLpFilter2] = runLpFilter2;
  return f;
}

constexpr auto kDispatch = buildDispatch();

constexpr bool everySampleOperationDispatched() {
  for (const SampleOperationFunction function : kDispatch) {
    if (function == nullptr) return false;
  }
  return true;
}
static_assert(everySampleOperationDispatched(), "every sample operation has a function");

}  // namespace

void runSampleStage(SampleGenerator& gen) {
  const int s = gen.currentStage;
  SampleSlot& slot = gen.current();
  if (s < 0 || s >= kSampleRecords) return;
  const SampleCommand& c = slot.commands[s];
  if (c.opcode < 0 || c.opcode >= kSampleOperationCount) return;
  int16_t* out = gen.writableStage(s);
  if (!out) {
    gen.warnings.push_back({Diagnostic::Severity::kWarning, 0,
                            "stage " + std::to_string(s) + " of " + std::to_string(slot.length) +
                                " frames does not fit the stage store; it is not run"});
    return;
  }
  SampleRun run{gen, slot.length, slot.count, s, out, gen.stage(std::min(s - 1, slot.count - 2)),
                {}};
  // Files may hold any numbers; the operations see them within their ranges, as the editor
  // keeps them.
  const SampleOperation& op = kSampleOperations[c.opcode];
  for (int j = 0; j < kSampleParams; ++j) run.p[j + 1] = std::clamp(c.params[j], 0, op.maxima[j]);
  kDispatch[c.opcode](run);
}

void runAllStages(SampleGenerator& gen) {
  const int saved = gen.currentStage;
  for (int s = 0; s < gen.current().count; ++s) {
    gen.currentStage = s;
    runSampleStage(gen);
  }
  gen.currentStage = saved;
}

void setSampleOperation(SampleGenerator& gen, int opcode) {
  if (gen.currentStage < 0 || gen.currentStage >= kSampleRecords) return;
  if (opcode < 0 || opcode >= kSampleOperationCount) return;
  SampleCommand& c = gen.current().commands[gen.currentStage];
  c.opcode = opcode;
  std::copy(kSampleOperations[opcode].defaults.begin(), kSampleOperations[opcode].defaults.end(),
            c.params.begin());
}

}  // namespace wf
