#pragma once
// The animation operations: they draw nothing, they rewrite other commands' parameters from the
// animation clock while live texture mode is on.

#include "texgen/operation_run.h"

namespace wf {

void runSetTxBase(OperationRun& run);
void runSetTxAmp(OperationRun& run);
void runSetTxSpd(OperationRun& run);
void runSetTxFz(OperationRun& run);
void runSinAnimP(OperationRun& run);
void runAbsSinAnimP(OperationRun& run);
void runCycleAnimP(OperationRun& run);

}  // namespace wf
