/*
 * Carries out the texture editor's actions on the chosen operation, its seven parameter rows and
 * the current slot's command list. Changes to the workspace go through edit() to door_, and show()
 * then tells the window to refresh. For a preview the row values go into the store's registers,
 * the operation runs, and the registers are read back into the rows. Slider moves and drags only
 * set previewDue_, which previewIfDue acts on later. Slot, size and kind changes first finish a
 * command change that is going on.
 */
#include "workspace/texture_editing.h"

#include <algorithm>

#include "texgen/command_list.h"
#include "texgen/executor.h"
#include "texgen/font.h"
#include "workspace/texture_slot_editing.h"

namespace wf {

bool TextureEditing::operationChosen() const {
  return operation_ >= 0 && operation_ < kExecutableOperationCount && !isGroupHeader(operation_);
}

bool TextureEditing::changingCommand() const {
  return store().changingCommand();
}

void TextureEditing::edit(Changes changes, const std::function<void(Workspace&)>& change,
                          EditTarget target, bool runsList) {
  door_.apply(changes, change, target, runsList);
}

// Names the same target as changeCommand did, so the closing edit joins the step of undo that
// entering the change began: command 3 of slot 2 gives textureChange(2, 3) both times. It must be
// evaluated before that edit runs, since ending the change moves the working count.
EditTarget TextureEditing::changeTarget() const {
  if (!changingCommand()) return {};
  // While a command is changed, the working count is that command's number.
  return textureChange(store().working.currentSlot, store().working.commandCount);
}

void TextureEditing::show() {
  if (shownChanged) shownChanged();
}

void TextureEditing::preview(const std::function<void(TextureStore&)>& setUp) {
  if (!operationChosen()) return;
  const int op = operation_;
  // One change: the view and the objects show the new picture once.
  edit(kPreviewChanged, [&](Workspace& ws) {
    // The registers must be set before the operation runs, as it draws from them.
    setUp(ws.textures.store);
    previewOperation(ws.textures, ws.random, op);
  });
  // Stage references are kept to the stages that exist; the rows show what ran.
  for (int j = 0; j < 7; ++j) values_[j] = store().reg(j + 1);
  show();
}

void TextureEditing::showOperation(int operation, const std::array<int, 7>& values) {
  operation_ = operation;
  // A slider move still waiting belonged to the operation shown before.
  previewDue_ = false;
  const int n = operationChosen() ? parameterCount(operation) : 0;
  preview([&](TextureStore& s) {
    for (int j = 0; j < n; ++j) s.setRegister(j + 1, values[j]);
  });
  // Without a chosen operation preview() returns before its own show(), so the window is refreshed
  // here.
  show();
}

void TextureEditing::clearOperation() {
  operation_ = 0;  // the first group header: no operation
  previewDue_ = false;
  show();
}

void TextureEditing::pickOperation(int operation) {
  if (operation < 0 || operation >= kExecutableOperationCount) return;
  showOperation(operation, store().defaults.defaults(operation));
}

// Goes round from 1 to the last operation and leaves out 0, which stands for no operation: one
// step back from 1 gives 0, which becomes the last.
void TextureEditing::pickNextOperation(bool back) {
  int op = operation_ + (back ? -1 : 1);
  if (op > kExecutableOperationCount - 1) op = 1;
  if (op < 1) op = kExecutableOperationCount - 1;
  pickOperation(op);
}

// Only records the value, so several moves before the next previewIfDue cost one preview. `row`
// counts from 0 here.
void TextureEditing::moveSlider(int row, int value) {
  if (row < 0 || row > 6) return;
  values_[row] = value;
  previewDue_ = true;
  show();
}

void TextureEditing::previewIfDue() {
  // A long list runs with its progress shown: the preview comes once it is done.
  if (!previewDue_ || door_.editing()) return;
  previewRows();
}

void TextureEditing::previewRows() {
  previewDue_ = false;
  if (!operationChosen()) return;
  // The rows are the registers, and a moved value is the operation's default from now on.
  const std::array<int, 7> values = values_;
  const int op = operation_;
  preview([&](TextureStore& s) {
    // All seven rows go to the registers, but only the operation's own parameters become defaults.
    for (int j = 0; j < 7; ++j) s.setRegister(j + 1, values[j]);
    for (int j = 0; j < parameterCount(op); ++j) s.defaults.setDefault(op, j, values[j]);
  });
}

// Unlike a slider or the wheel, a step leaves the operation's default as it was.
void TextureEditing::stepParameter(int row, int by) {
  if (!operationChosen() || row < 0 || row > 6) return;
  const int value = std::clamp(values_[row] + by, 0, 255);
  values_[row] = value;
  preview([&](TextureStore& s) { s.setRegister(row + 1, value); });
}

// `row` counts from 1 here, like the registers, so its value is at row - 1.
void TextureEditing::turnParameter(int row, int wheelDelta) {
  if (!operationChosen() || row < 1 || row > 7) return;
  const int op = operation_;
  // The cast drops the fraction: from 100, a delta of 120 adds 2.4 and gives 102, while -120 gives
  // 97.6 and so 97.
  const int value = std::clamp(static_cast<int>(values_[row - 1] + wheelDelta * 0.02), 0, 255);
  values_[row - 1] = value;
  preview([&](TextureStore& s) {
    s.setRegister(row, value);
    if (row <= parameterCount(op)) s.defaults.setDefault(op, row - 1, value);
  });
}

// The first two parameters are taken as x and y, so an operation with fewer is left alone.
// Registers and defaults change at once; only the picture waits.
void TextureEditing::setPosition(int x, int y, bool preview) {
  const int op = operation_;
  if (op < 0 || parameterCount(op) < 2) return;
  values_[0] = x;
  values_[1] = y;
  edit(kPreviewChanged, [&](Workspace& ws) {
    TextureStore& s = ws.textures.store;
    s.setRegister(1, x);
    s.setRegister(2, y);
    s.defaults.setDefault(op, 0, x);
    s.defaults.setDefault(op, 1, y);
  });
  // A drag over the view previews at most once a frame, as a slider drag does.
  if (preview) previewDue_ = true;
  show();
}

void TextureEditing::restoreDefaults() {
  if (operation_ < 0 || isGroupHeader(operation_)) return;
  const int op = operation_;
  edit(kPreviewChanged, [op](Workspace& ws) { ws.textures.store.defaults.restoreFactory(op); });
  // Reads the defaults after the edit above has put the factory values back.
  showOperation(op, store().defaults.defaults(op));
}

void TextureEditing::typeText(char key, bool backspace) {
  if (operation_ != kOpDrwTxt) return;
  // The text lives in the entry the command would take: a full list has none left.
  if (store().working.commandCount >= kCommandEntryCount) {
    return door_.refuse(Result::failure(std::string(kFullListMessage)));
  }
  preview([&](TextureStore& s) {
    // During a change the working count is the number of the command being changed, so the typing
    // goes into that command's own text.
    TextureCommand& command = s.currentSlot().commands[s.working.commandCount];
    command.setText(typedText(command.textView(), key, backspace, kCommandTextCapacity));
  });
}

void TextureEditing::pressOk() {
  // The last slider position counts, even if its frame has not come yet.
  if (previewDue_) previewRows();
  const int op = operation_;
  // During a change "OK" goes on even with no operation, and commitCommand decides what that
  // means.
  if (op < 0 && !changingCommand()) return;
  Result result = Result::success();
  // "OK" during a change ends the step that entering the change began.
  edit(
      kTextureChanged, [&](Workspace& ws) { result = commitCommand(ws.textures, ws.random, op); },
      changeTarget(), true);
  // A refused command keeps its operation and rows, so they can be corrected and tried again.
  if (!result.ok) return door_.refuse(result);
  if (!changingCommand()) clearOperation();
}

void TextureEditing::showCommandStage(int k) {
  if (changingCommand() || k < 1) return;
  // Moves only the view to another stage; the list is not run.
  edit(kPreviewChanged, [k](Workspace& ws) { ws.textures.store.working.shownStage = k; });
}

void TextureEditing::changeCommand(int k) {
  if (changingCommand() || k < 1) return;
  // Entering the change starts the step of undo that "OK" ends.
  edit(
      kTextureChanged, [k](Workspace& ws) { beginChange(ws.textures, ws.random, k); },
      textureChange(store().working.currentSlot, k));
  // Read after the edit, because the rows are to show the registers as beginChange left them, not
  // the operation's defaults.
  std::array<int, 7> values{};
  for (int j = 0; j < 7; ++j) values[j] = store().reg(j + 1);
  showOperation(store().currentSlot().commands[k].operation, values);
}

void TextureEditing::insertCommand(int k) {
  if (changingCommand() || k < 1) return;
  Result result = Result::success();
  edit(
      kTextureChanged,
      [&](Workspace& ws) { result = wf::insertCommand(ws.textures, ws.random, k); }, {}, true);
  if (!result.ok) return door_.refuse(result);
  clearOperation();
}

void TextureEditing::deleteCommand(int k) {
  if (changingCommand() || k < 1) return;
  // The wf:: is needed: inside the class the bare name would find this method instead of the free
  // function.
  edit(
      kTextureChanged, [k](Workspace& ws) { wf::deleteCommand(ws.textures, ws.random, k); }, {},
      true);
  clearOperation();
}

void TextureEditing::clearCommands() {
  if (changingCommand()) return;
  edit(kTextureChanged, [](Workspace& ws) { wf::clearCommands(ws.textures); });
  clearOperation();
}

// Shows the finished picture while the change goes on, by committing the command and entering its
// change again. Changing command 3 of 8, k is 3, the count after "OK" is 8, and stage 8 is shown
// once command 3 is open again. `last` must be read between the two calls, as changeCommand sets
// the count back to k.
void TextureEditing::prerender() {
  if (!changingCommand()) return;
  const int k = store().working.commandCount;
  pressOk();
  const int last = store().working.commandCount;
  changeCommand(k);
  edit(kPreviewChanged, [last](Workspace& ws) { ws.textures.store.working.shownStage = last; });
}

void TextureEditing::finishChange() {
  // Callers need not ask first: without a change this does nothing and keeps the chosen operation.
  if (!changingCommand()) return;
  edit(
      kTextureChanged, [](Workspace& ws) { wf::finishChange(ws.textures, ws.random); },
      changeTarget(), true);
  clearOperation();
}

void TextureEditing::goToSlot(int slot) {
  // Choosing the current slot again returns here, so it does not end a change.
  if (slot < 0 || slot >= kTextureSlotCount || slot == store().working.currentSlot) return;
  // Comes before the switch, because the change belongs to the slot being left.
  finishChange();
  edit(
      kSelectionChanged | kPreviewChanged,
      [slot](Workspace& ws) {
        TextureStore& s = ws.textures.store;
        // When the switch fails, the picture and the shown stage stay.
        if (!s.switchSlot(slot)) return;
        regenerate(ws.textures, ws.random);
        s.working.shownStage = s.lastStage();
      },
      {}, true);
  clearOperation();
}

// The target is the slot's name, so letters typed one after another make one step of undo.
void TextureEditing::rename(const std::string& name) {
  edit(
      kTextureChanged, [&](Workspace& ws) { ws.textures.store.currentSlot().setName(name); },
      textureName(store().working.currentSlot));
}

// Returns false when the list holds more commands than the new size allows; the size is changed
// all the same.
bool TextureEditing::resize(int size) {
  finishChange();
  // Read after finishChange, which clears the operation if it ended a change; nothing is picked
  // again then.
  const int op = operation_;
  bool allRun = true;
  if (size != store().working.size) {
    edit(
        kTextureChanged, [size](Workspace& ws) { resizeCurrentTexture(ws, size); }, {}, true);
    allRun = store().working.commandCount <= maxCommandCount(size);
  }
  // Picking the operation again previews it at the new size, with its default values.
  if (op > 0 && !isGroupHeader(op)) pickOperation(op);
  return allRun;
}

void TextureEditing::changeKind(int kind) {
  finishChange();
  edit(kTextureChanged, [kind](Workspace& ws) { setCurrentTextureKind(ws, kind); });
}

}  // namespace wf
