#include "texgen/executor.h"

#include <algorithm>
#include <cstring>

#include "texgen/animation.h"
#include "texgen/colour.h"
#include "texgen/drawing.h"
#include "texgen/filters.h"
#include "texgen/generators.h"
#include "texgen/operation_run.h"
#include "texgen/remapping.h"

namespace wf {

namespace {

constexpr std::array<OperationFunction, kExecutableOperationCount> buildDispatch() {
  std::array<OperationFunction, kExecutableOperationCount> f{};
  f[kOpCells] = runCells;
  f[kOpPlasm] = runPlasm;
  f[kOpChessField] = runChessField;
  f[kOpMandelbrot] = runMandelbrot;
  f[kOpJulia] = runJulia;
  f[kOpList] = runList;
  f[kOpClouds] = runClouds;
  f[kOpLGradient] = runLGradient;
  f[kOpRenderScene] = runRenderScene;
  f[kOpBox] = runBox;
  f[kOpCircle] = runCircle;
  f[kOpAddParticle] = runAddParticle;
  f[kOpAddSprite] = runAddSprite;
  f[kOpDrwTxt] = runDrwTxt;
  f[kOpSolidFill] = runSolidFill;
  f[kOpAddNoise] = runAddNoise;
  f[kOpAddStars] = runAddStars;
  f[kOpSinDistort] = runSinDistort;
  f[kOpTwirl] = runTwirl;
  f[kOpLenz] = runLenz;
  f[kOpBlur] = runBlur;
  f[kOpMotionBlur] = runMotionBlur;
  f[kOpRadialBlur] = runRadialBlur;
  f[kOpSharpen] = runSharpen;
  f[kOpPShift] = runPShift;
  f[kOpRadialPShift] = runRadialPShift;
  f[kOpMap2dPShift] = runMap2dPShift;
  f[kOpMap2dPShift2] = runMap2dPShift2;
  f[kOpMedian] = runMedian;
  f[kOpDilate] = runDilate;
  f[kOpErode] = runErode;
  f[kOpEdge] = runEdge;
  f[kOpEmboss] = runEmboss;
  f[kOpRotorZoom] = runRotorZoom;
  f[kOpRoll] = runRoll;
  f[kOpTiling] = runTiling;
  f[kOpMozaic] = runMozaic;
  f[kOpMixer] = runMixer;
  f[kOpCrossFade] = runCrossFade;
  f[kOpClear] = runClear;
  f[kOpClearRGB] = runClearRGB;
  f[kOpCopyBlueToAlfa] = runCopyBlueToAlfa;
  f[kOpInvertAlfa] = runInvertAlfa;
  f[kOpClearAlfa] = runClearAlfa;
  f[kOpInvert] = runInvert;
  f[kOpScaleColor] = runScaleColor;
  f[kOpAdjustColor] = runAdjustColor;
  f[kOpSinColor] = runSinColor;
  f[kOpSetTxBase] = runSetTxBase;
  f[kOpSetTxAmp] = runSetTxAmp;
  f[kOpSetTxSpd] = runSetTxSpd;
  f[kOpSetTxFz] = runSetTxFz;
  f[kOpSinAnimP] = runSinAnimP;
  f[kOpAbsSinAnimP] = runAbsSinAnimP;
  f[kOpCycleAnimP] = runCycleAnimP;
  f[kOpLoadTGA] = runLoadTGA;
  f[kOpEmpty] = runEmpty;
  return f;
}

constexpr auto kDispatch = buildDispatch();

constexpr bool everyOperationDispatched() {
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    const bool header = kFactoryOperations[op].name.starts_with("::");
    if (header == (kDispatch[op] != nullptr)) return false;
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
  const OperationFunction function = kDispatch[operation];
  if (!function) return;
  OperationRun run{gen, random, store.working.size, n, store.stage(n), store.stage(n - 1), {}};
  const int paramCount = kFactoryOperations[operation].paramCount;
  for (int j = 1; j <= paramCount; ++j) run.p[j] = store.reg(j);
  function(run);
}

void regenerate(TextureGenerator& gen, RandomGenerator& random) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  const int n = w.commandCount;
  // A list longer than the store holds at this size runs only as far as its stages fit.
  const int runnable = std::min(n, maxCommandCount(w.size));
  const std::size_t imageBytes = static_cast<std::size_t>(w.size) * w.size * 4;
  std::memset(store.stage(0), 0, imageBytes);
  std::memset(store.stage(1), 0, imageBytes);
  const TextureSlot& slot = store.currentSlot();
  for (int i = 1; i < runnable; ++i) {
    w.commandCount = i;
    const TextureCommand& command = slot.commands[i];
    const int paramCount = command.operation >= 0 && command.operation < kOperationTableSize
                               ? kFactoryOperations[command.operation].paramCount
                               : 0;
    for (int j = 1; j <= paramCount; ++j) store.setRegister(j, command.params[j - 1]);
    runOperation(gen, random, command.operation);
    w.shownStage = i;
    std::memcpy(store.stage(i + 1), store.stage(i), imageBytes);
  }
  w.commandCount = n;
  if (runnable <= 1) w.shownStage = 1;
}

}  // namespace wf
