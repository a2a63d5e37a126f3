#include "samplegen/sample_executor.h"

#include <algorithm>

#include "base/registry.h"

#include "samplegen/sample_families.h"

namespace wf {

namespace {

using Dispatch = DispatchTable<SampleOperationFunction, kSampleOperationCount>;

constexpr Dispatch buildDispatch() {
  Dispatch d;
  d.put(kSinus, runSinus);
  d.put(kAbsSinus, runAbsSinus);
  d.put(kSquare, runSquare);
  d.put(kTriangle, runTriangle);
  d.put(kSaw, runSaw);
  d.put(kSoftSaw, runSoftSaw);
  d.put(kNoise, runNoise);
  d.put(kSampleMixer, runSampleMixer);
  d.put(kMorf, runMorf);
  d.put(kEnv, runEnv);
  d.put(kFlanger, runFlanger);
  d.put(kEq, runEq);
  d.put(kReverse, runReverse);
  d.put(kSinPack, runSinPack);
  d.put(kPluck, runPluck);
  d.put(kVRoll, runVRoll);
  d.put(kReverb, runReverb);
  d.put(kSinPackSlide, runSinPackSlide);
  d.put(kBaseDrum, runBaseDrum);
  d.put(kResample, runResample);
  d.put(kSampleInvert, runSampleInvert);
  d.put(kCompress, runCompress);
  d.put(kCompress2, runCompress2);
  d.put(kSinPack2, runSinPack2);
  d.put(kSSawPack, runSSawPack);
  d.put(kVibrato, runVibrato);
  d.put(kShift, runShift);
  d.put(kSampleRoll, runSampleRoll);
  d.put(kSetSize, runSetSize);
  d.put(kLsFilter, runLsFilter);
  d.put(kHsFilter, runHsFilter);
  d.put(kResonator, runResonator);
  d.put(kSlewCompressor, runSlewCompressor);
  d.put(kDistorter, runDistorter);
  d.put(kFmOperator, runFmOperator);
  d.put(kHpFilter, runHpFilter);
  d.put(kLpFilter, runLpFilter);
  d.put(kNormalise, runNormalise);
  d.put(kEasyLoop, runEasyLoop);
  d.put(kLpFilter2, runLpFilter2);
  return d;
}

constexpr Dispatch kDispatch = buildDispatch();

constexpr bool everySampleOperationDispatched() {
  for (const bool present : kDispatch.present) {
    if (!present) return false;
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
  kDispatch.functions[c.opcode](run);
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
