#pragma once
// Runs a sample's commands, one stage each.

#include "samplegen/sample_store.h"

namespace wf {

// Runs the command at the current stage index of the current sample into its stage. A stage that
// does not fit the store is not run; that is reported in `gen.stagesNotRun`.
void runSampleStage(SampleGenerator& gen);
// Runs every command of the current sample in order; the current stage index is kept.
void runAllStages(SampleGenerator& gen);
// Gives the current command a new operation with that operation's default parameters.
void setSampleOperation(SampleGenerator& gen, int opcode);

}  // namespace wf
