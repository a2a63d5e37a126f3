/*
 * Runs the commands of the current sample, each writing one stage that later commands can take as
 * input. runAllStages steps the shared current stage index and leaves the work to runSampleStage,
 * which finds the function by opcode and hands it a SampleRun. A stage index or opcode out of
 * range is skipped without a report.
 */
#include "samplegen/sample_executor.h"

#include <algorithm>

#include "samplegen/sample_dispatch.h"

namespace wf {

void runSampleStage(SampleGenerator& gen) {
  const int s = gen.currentStage;
  SampleSlot& slot = gen.current();
  if (s < 0 || s >= kSampleRecords) return;
  const SampleCommand& c = slot.commands[s];
  if (c.opcode < 0 || c.opcode >= kSampleOperationCount) return;
  const SampleOperationFunction function = kSampleOperationFunctions[c.opcode];
  if (!function) return;
  int16_t* out = gen.writableStage(s);
  if (!out) {
    gen.stagesNotRun.push_back({s, slot.length});
    return;
  }
  // The input is the stage before this one, but no later than that of the second last command:
  // with 4 commands, stage 5 reads stage 2.
  SampleRun run{gen, slot.length, slot.count, s, out, gen.stage(std::min(s - 1, slot.count - 2)),
                {}};
  // Files may hold any numbers; the operations see them within their ranges, as the editor
  // keeps them.
  for (int j = 0; j < kSampleParams; ++j) {
    // p counts from 1, so p[0] stays 0. A parameter the operation does not have has maximum 0 and
    // arrives as 0.
    run.p[j + 1] = std::clamp(c.params[j], 0, kSampleParamMaxima[c.opcode][j]);
  }
  function(run);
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
  // Parameters past the operation's own are overwritten with 0; the reserved words stay as they
  // were.
  std::copy(kSampleOperations[opcode].defaults.begin(), kSampleOperations[opcode].defaults.end(),
            c.params.begin());
}

}  // namespace wf
