/*
 * Turns stored commands into pictures, where stage n is made from stage n - 1. The working command
 * count serves as the cursor: runCommands moves it, loads the command's parameters into the
 * registers and calls runOperation, which reads both. An operation that does nothing therefore
 * passes the picture on, because its stage already holds a copy of the one before.
 */
#include "texgen/executor.h"

#include <algorithm>
#include <cstring>

#include "texgen/operation_dispatch.h"

namespace wf {

namespace {

// Stage references name an earlier stage; 1 .. n - 1 (stage 0 while n is 1).
int clampStageReference(int value, int n) {
  // With n = 5, 9 becomes 4 and 0 becomes 1; with n = 1 everything becomes 0.
  return std::max(std::min(value, n - 1), std::min(1, n - 1));
}

}  // namespace

void runOperation(TextureGenerator& gen, RandomGenerator& random, int operation) {
  if (operation < 0 || operation >= kExecutableOperationCount || isGroupHeader(operation)) return;
  TextureStore& store = gen.store;
  const int n = store.working.commandCount;
  // The clamping must come before the registers are copied into run.p.
  if (operation == kOpMixer) {
    store.setRegister(1, clampStageReference(store.reg(1), n));
    store.setRegister(2, clampStageReference(store.reg(2), n));
  } else if (operation == kOpMap2dPShift || operation == kOpMap2dPShift2) {
    store.setRegister(1, clampStageReference(store.reg(1), n));
  }
  const OperationFunction function = kOperationFunctions[operation];
  if (!function) return;
  OperationRun run{gen, random, store.working.size, n, store.stage(n), store.stage(n - 1), {}};
  const int paramCount = parameterCount(operation);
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
    for (int j = 1; j <= parameterCount(command.operation); ++j)
      store.setRegister(j, command.params[j - 1]);
    runOperation(gen, random, command.operation);
    w.shownStage = i;
    // Prefills the next target, which matters for operations that leave some bytes unwritten.
    // Since i + 1 is at most runnable, the copy stays within the stages that fit.
    std::memcpy(store.stage(i + 1), store.stage(i), imageBytes);
    if (gen.progress) gen.progress(i - first + 1, runnable - first);
  }
  // Set to the full end even if the loop stopped early.
  w.commandCount = end;
}

void regenerate(TextureGenerator& gen, RandomGenerator& random) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  const std::size_t imageBytes = static_cast<std::size_t>(w.size) * w.size * 4;
  std::memset(store.stage(0), 0, imageBytes);
  std::memset(store.stage(1), 0, imageBytes);
  runCommands(gen, random, 1, w.commandCount);
  // With no command run, the loop never set the shown stage.
  if (std::min(w.commandCount, maxCommandCount(w.size)) <= 1) w.shownStage = 1;
}

}  // namespace wf
