/*
 * Builds, at compile time, the table that leads from an operation number to the function that runs
 * it. buildDispatch fills a table, kDispatch holds the result as a constant, and a static_assert
 * compares it with the group headers of the operation table. Its function array is then exported
 * as kOperationFunctions, where a command's operation number picks the function to call with an
 * OperationRun.
 */
#include "texgen/operation_dispatch.h"

#include "base/registry.h"
#include "texgen/animation.h"
#include "texgen/colour.h"
#include "texgen/drawing.h"
#include "texgen/filters.h"
#include "texgen/generators.h"
#include "texgen/remapping.h"

namespace wf {

namespace {

using Dispatch = DispatchTable<OperationFunction, kExecutableOperationCount>;

// Each function is placed by its OperationId, so the order of these lines does not matter. A new
// operation needs its line here, or the static_assert below stops the build.
constexpr Dispatch buildDispatch() {
  Dispatch d;
  d.put(kOpCells, runCells);
  d.put(kOpPlasm, runPlasm);
  d.put(kOpChessField, runChessField);
  d.put(kOpMandelbrot, runMandelbrot);
  d.put(kOpJulia, runJulia);
  d.put(kOpList, runList);
  d.put(kOpClouds, runClouds);
  d.put(kOpLGradient, runLGradient);
  d.put(kOpRenderScene, runRenderScene);
  d.put(kOpBox, runBox);
  d.put(kOpCircle, runCircle);
  d.put(kOpAddParticle, runAddParticle);
  d.put(kOpAddSprite, runAddSprite);
  d.put(kOpDrwTxt, runDrwTxt);
  d.put(kOpSolidFill, runSolidFill);
  d.put(kOpAddNoise, runAddNoise);
  d.put(kOpAddStars, runAddStars);
  d.put(kOpSinDistort, runSinDistort);
  d.put(kOpTwirl, runTwirl);
  d.put(kOpLenz, runLenz);
  d.put(kOpBlur, runBlur);
  d.put(kOpMotionBlur, runMotionBlur);
  d.put(kOpRadialBlur, runRadialBlur);
  d.put(kOpSharpen, runSharpen);
  d.put(kOpPShift, runPShift);
  d.put(kOpRadialPShift, runRadialPShift);
  d.put(kOpMap2dPShift, runMap2dPShift);
  d.put(kOpMap2dPShift2, runMap2dPShift2);
  d.put(kOpMedian, runMedian);
  d.put(kOpDilate, runDilate);
  d.put(kOpErode, runErode);
  d.put(kOpEdge, runEdge);
  d.put(kOpEmboss, runEmboss);
  d.put(kOpRotorZoom, runRotorZoom);
  d.put(kOpRoll, runRoll);
  d.put(kOpTiling, runTiling);
  d.put(kOpMozaic, runMozaic);
  d.put(kOpMixer, runMixer);
  d.put(kOpCrossFade, runCrossFade);
  d.put(kOpClear, runClear);
  d.put(kOpClearRGB, runClearRGB);
  d.put(kOpCopyBlueToAlfa, runCopyBlueToAlfa);
  d.put(kOpInvertAlfa, runInvertAlfa);
  d.put(kOpClearAlfa, runClearAlfa);
  d.put(kOpInvert, runInvert);
  d.put(kOpScaleColor, runScaleColor);
  d.put(kOpAdjustColor, runAdjustColor);
  d.put(kOpSinColor, runSinColor);
  d.put(kOpSetTxBase, runSetTxBase);
  d.put(kOpSetTxAmp, runSetTxAmp);
  d.put(kOpSetTxSpd, runSetTxSpd);
  d.put(kOpSetTxFz, runSetTxFz);
  d.put(kOpSinAnimP, runSinAnimP);
  d.put(kOpAbsSinAnimP, runAbsSinAnimP);
  d.put(kOpCycleAnimP, runCycleAnimP);
  d.put(kOpLoadTGA, runLoadTGA);
  d.put(kOpEmpty, runEmpty);
  return d;
}

constexpr Dispatch kDispatch = buildDispatch();

constexpr bool everyOperationDispatched() {
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    // Being a header and having a function must differ. Number 0 is a header without a function
    // and Cells, 1, is no header and has one, so both pass; a header given a function fails just
    // like an operation left without one.
    if (isGroupHeader(op) == kDispatch.present[op]) return false;
  }
  return true;
}
static_assert(everyOperationDispatched(), "every operation but the group headers has a function");

}  // namespace

const std::array<OperationFunction, kExecutableOperationCount> kOperationFunctions =
    kDispatch.functions;

}  // namespace wf
