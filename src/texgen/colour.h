#pragma once
// Operations that combine stages and transform colour values without moving pixels.

#include "texgen/operation_run.h"

namespace wf {

void runMixer(OperationRun& run);
void runCrossFade(OperationRun& run);
void runClear(OperationRun& run);
void runClearRGB(OperationRun& run);
void runCopyBlueToAlfa(OperationRun& run);
void runInvertAlfa(OperationRun& run);
void runClearAlfa(OperationRun& run);
void runInvert(OperationRun& run);
void runScaleColor(OperationRun& run);
void runAdjustColor(OperationRun& run);
void runSinColor(OperationRun& run);
void runLoadTGA(OperationRun& run);
void runEmpty(OperationRun& run);

}  // namespace wf
