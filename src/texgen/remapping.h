#pragma once
// Operations that build the target by sampling the previous stage at computed positions.

#include "texgen/operation_run.h"

namespace wf {

void runSinDistort(OperationRun& run);
void runTwirl(OperationRun& run);
void runLenz(OperationRun& run);
void runMap2dPShift(OperationRun& run);
void runMap2dPShift2(OperationRun& run);
void runRotorZoom(OperationRun& run);
void runRoll(OperationRun& run);
void runTiling(OperationRun& run);
void runMozaic(OperationRun& run);

}  // namespace wf
