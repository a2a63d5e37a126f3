#pragma once
// Operations that draw onto the previous picture: rectangles, discs, glows, sprites and text.

#include "texgen/operation_run.h"

namespace wf {

void runBox(OperationRun& run);
void runCircle(OperationRun& run);
void runAddParticle(OperationRun& run);
void runAddSprite(OperationRun& run);
void runDrwTxt(OperationRun& run);

}  // namespace wf
