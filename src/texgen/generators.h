#pragma once
// Operations that create a picture from their parameters alone.

#include "texgen/operation_run.h"

namespace wf {

void runCells(OperationRun& run);
void runPlasm(OperationRun& run);
void runChessField(OperationRun& run);
void runMandelbrot(OperationRun& run);
void runJulia(OperationRun& run);
void runList(OperationRun& run);
void runClouds(OperationRun& run);
void runLGradient(OperationRun& run);
void runRenderScene(OperationRun& run);

}  // namespace wf
