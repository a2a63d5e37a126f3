#include "texgen/executor.h"

#include <algorithm>

#include <cstring>
#include "base/registry.h"

#include "texgen/animation.h"
#include "texgen/colour.h"
#include "texgen/drawing.h"
#include "texgen/filters.h"
#include "texgen/generators.h"
#include "texgen/operation_run.h"
#include "texgen/remapping.h"

namespace wf {

namespace {

using Dispatch = DispatchTable<OperationFunction, kExecutableOperationCount>;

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
    const bool header = kFactoryOperations[op].name.starts_with("::");
    if (header == kDispatch.present[op]) return false;
  }
  return true;
}
static_assert(everyOperationDispatched(), "every operation but the group headers has a function");

// Stage references name an earlier stage; 1 .. n - 1 (stage 0 while n is 1).
int clampStageReference(int value, int n) {
  return std::max(std::min(value, n - 1), std::min(1, n - 1));
}

}  // namespace

void runOperation(TextureGenerator& gen, RandomGenerator& random, int operation) {
  if (operation < 0 || operation >= kExecutableOperationCount || isGroupHeader(operation)) return;
  TextureStore& store = gen.store;
  const int n = store.working.commandCount;
  if (operation == kOpMixer) {
    store.setRegister(1, clampStageReference(store.reg(1), n));
    store.setRegister(2, clampStageReference(store.reg(2), n));
  } else if (operation == kOpMap2dPShift || operation == kOpMap2dPShift2) {
    store.setRegister(1, clampStageReference(store.reg(1), n));
  }
  const OperationFunction function = kDispatch.functions[operation];
  if (!function) return;
  OperationRun run{gen, random, store.working.size, n, store.stage(n), store.stage(n - 1), {}};
  const int paramCount = kFactoryOperations[operation].paramCount;
  for (int j = 1; j <= paramCount; ++j) run.p[j] = store.reg(j);
  function(run);
}

void runCommands(TextureGenerator& gen, RandomGenerator& random, int first, int end) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  // A list longer than the store holds at this size runs only as far as its stages fit.
  const int runnable = std::min(end, maxCommandCount(w.size));
  const std::size_t imageBytes = static_cast<std::size_t>(w.size) * w.size * 4;
  const TextureSlot& slot = store.currentSlot();
  for (int i = first; i < runnable; ++i) {
    w.commandCount = i;
    const TextureCommand& command = slot.commands[i];
    const int paramCount = command.operation >= 0 && command.operation < kOperationTableSize
                               ? kFactoryOperations[command.operation].paramCount
                               : 0;
    for (int j = 1; j <= paramCount; ++j) store.setRegister(j, command.params[j - 1]);
    runOperation(gen, random, command.operation);
    w.shownStage = i;
    std::memcpy(store.stage(i + 1), store.stage(i), imageBytes);
    if (gen.progress) gen.progress(i - first + 1, runnable - first);
  }
  w.commandCount = end;
}

void regenerate(TextureGenerator& gen, RandomGenerator& random) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  const std::size_t imageBytes = static_cast<std::size_t>(w.size) * w.size * 4;
  std::memset(store.stage(0), 0, imageBytes);
  std::memset(store.stage(1), 0, imageBytes);
  runCommands(gen, random, 1, w.commandCount);
  if (std::min(w.commandCount, maxCommandCount(w.size)) <= 1) w.shownStage = 1;
}

}  // namespace wf
