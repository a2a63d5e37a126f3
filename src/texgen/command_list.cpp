/*
 * Edits the current slot's command list and recomputes the stages that depend on each edit.
 * Commands start at entry 1 and command k draws stage k, so a working count of n means n - 1
 * commands, with stage n free for the preview. A change lowers the count to the chosen command and
 * keeps the full count aside until a commit restores it by running the rest.
 */
#include "texgen/command_list.h"

#include <algorithm>
#include <cstring>

#include "texgen/executor.h"

namespace wf {

namespace {

std::size_t stageBytes(const TextureStore& store) {
  const auto size = static_cast<std::size_t>(store.working.size);
  return size * size * 4;
}

void copyStageForward(TextureStore& store, int k) {
  std::memcpy(store.stage(k + 1), store.stage(k), stageBytes(store));
}

// Registers count from 1 and stored parameters from 0, hence the j - 1.
void loadRegisters(TextureStore& store, const TextureCommand& command) {
  for (int j = 1; j <= parameterCount(command.operation); ++j) {
    store.setRegister(j, command.params[j - 1]);
  }
}

// The parameters that name an earlier stage of the same list by its number.
template <class F>
void forEachStageReference(TextureCommand& command, F&& f) {
  // An operation that names stages must be listed here, or inserting and deleting would leave its
  // numbers on the wrong pictures.
  switch (command.operation) {
    case kOpMixer:
      f(command.params[0]);
      f(command.params[1]);
      break;
    case kOpMap2dPShift:
    case kOpMap2dPShift2:
      f(command.params[0]);
      break;
    case kOpAddSprite:
      f(command.params[2]);
      break;
    default:
      break;
  }
}

// Stage n + 1 must lie in the store and command n in the table for one more command.
bool listIsFull(const TextureStore& store) {
  return store.working.commandCount >= maxCommandCount(store.working.size);
}

}  // namespace

void previewOperation(TextureGenerator& gen, RandomGenerator& random, int operation) {
  runOperation(gen, random, operation);
  gen.store.working.shownStage = gen.store.lastStage();
}

Result commitCommand(TextureGenerator& gen, RandomGenerator& random, int operation) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  const bool changing = store.changingCommand();
  const bool appends =
      operation >= 0 && operation < kExecutableOperationCount && !isGroupHeader(operation);
  // While changing, the command goes into an entry the list already has, so the limit is not
  // tested.
  if (appends && !changing && listIsFull(store))
    return Result::failure(std::string(kFullListMessage));
  if (appends) {
    const int n = w.commandCount;
    // Stage n keeps the previewed picture as the command's result, and stage n + 1 starts as a
    // copy of it.
    copyStageForward(store, n);
    TextureCommand& command = store.currentSlot().commands[n];
    command.operation = operation;
    // Only the parameters this operation has are written; the rest of the entry is left alone.
    for (int j = 1; j <= parameterCount(operation); ++j) command.params[j - 1] = store.reg(j);
    w.commandCount = n + 1;
  }
  if (changing) {
    const int end = w.changedListCount;
    w.changedListCount = 0;
    // With command 3 of a list with count 6 being changed, a real operation has raised the count
    // to 4, so the run starts at 4. A group header leaves it at 3, so command 3 runs again from
    // its stored parameters and the preview is discarded.
    runCommands(gen, random, w.commandCount, end);
  }
  w.shownStage = store.lastStage();
  return Result::success();
}

void beginChange(TextureGenerator& gen, RandomGenerator& random, int k) {
  TextureStore& store = gen.store;
  TextureWorkingValues& w = store.working;
  if (store.changingCommand() || k < 1 || k >= w.commandCount) return;
  // The full count must be saved before the next line lowers it, or the commands behind k would be
  // lost.
  w.changedListCount = w.commandCount;
  w.commandCount = k;
  copyStageForward(store, k);
  const TextureCommand& command = store.currentSlot().commands[k];
  // The preview takes its parameters from the registers, so they are loaded first.
  loadRegisters(store, command);
  previewOperation(gen, random, command.operation);
}

void finishChange(TextureGenerator& gen, RandomGenerator& random) {
  // A group header appends nothing, so this commit cannot fail.
  if (gen.store.changingCommand())
    static_cast<void>(commitCommand(gen, random, kOpGroupGenerators));
}

Result insertCommand(TextureGenerator& gen, RandomGenerator& random, int k) {
  TextureStore& store = gen.store;
  const int n = store.working.commandCount;
  // A position outside the list counts as success and changes nothing.
  if (k < 1 || k >= n) return Result::success();
  if (listIsFull(store)) return Result::failure(std::string(kFullListMessage));
  auto& commands = store.currentSlot().commands;
  // Moves from the back, because the ranges overlap and a forward move would overwrite entries not
  // yet moved.
  std::move_backward(commands.begin() + k, commands.begin() + n, commands.begin() + n + 1);
  for (int i = k + 1; i <= n; ++i) {
    forEachStageReference(commands[i], [k](int32_t& stage) {
      // Inserting at 3 turns a reference to stage 3 into 4, while a reference to stage 2 stays.
      if (stage >= k) ++stage;
    });
  }
  commands[k].operation = kOpEmpty;
  runCommands(gen, random, 1, n + 1);
  store.working.shownStage = n + 1;
  return Result::success();
}

void deleteCommand(TextureGenerator& gen, RandomGenerator& random, int k) {
  TextureStore& store = gen.store;
  const int n = store.working.commandCount;
  if (k < 1 || k >= n) return;
  auto& commands = store.currentSlot().commands;
  commands[k].setText({});
  std::move(commands.begin() + k + 1, commands.begin() + n, commands.begin() + k);
  for (int i = k; i <= n - 2; ++i) {
    forEachStageReference(commands[i], [k](int32_t& stage) {
      // Deleting 3 turns a reference to stage 4 into 3. A reference to stage 3 itself stays and
      // now names the command that moved into its place.
      if (stage > k) --stage;
    });
  }
  store.working.commandCount = n - 1;
  regenerate(gen, random);
  store.working.shownStage = std::max(1, n - 1);
}

void clearCommands(TextureGenerator& gen) {
  TextureStore& store = gen.store;
  const int n = store.working.commandCount;
  for (int i = 1; i < n; ++i) store.currentSlot().commands[i].setText({});
  // A count of 1 is the empty list, as entry 0 is not a command.
  store.working.commandCount = 1;
  std::memset(store.stage(0), 0, stageBytes(store));
  std::memset(store.stage(1), 0, stageBytes(store));
  store.working.shownStage = 1;
}

}  // namespace wf
