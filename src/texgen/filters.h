#pragma once
// Noise, stars, flood fill, blurs, channel displacement and the 3 x 3 neighbourhood filters.

#include "texgen/operation_run.h"

namespace wf {

void runSolidFill(OperationRun& run);
void runAddNoise(OperationRun& run);
void runAddStars(OperationRun& run);
void runBlur(OperationRun& run);
void runMotionBlur(OperationRun& run);
void runRadialBlur(OperationRun& run);
void runSharpen(OperationRun& run);
void runPShift(OperationRun& run);
void runRadialPShift(OperationRun& run);
void runMedian(OperationRun& run);
void runDilate(OperationRun& run);
void runErode(OperationRun& run);
void runEdge(OperationRun& run);
void runEmboss(OperationRun& run);

}  // namespace wf
