#pragma once
// What the texture editor does, apart from the widgets that show it: the operation chosen and the
// values its parameter rows show, the preview of both, the command list's buttons, the slot's
// name, size and kind, and what the texture view adds (a position under the mouse, the wheel, the
// text typed for "DrwTxt"). The Texture editor window and the texture view both act through one
// of these; its edits reach the workspace through a door (the document in the editor, an edit
// session in tests).

#include <array>
#include <functional>
#include <string>

#include "base/result.h"
#include "model/changes.h"
#include "model/edit_target.h"
#include "model/workspace.h"

namespace wf {

class TextureEditing {
 public:
  // How edits reach the workspace.
  class Door {
   public:
    virtual ~Door() = default;
    virtual const Workspace& workspace() const = 0;
    // `runsList`: the edit runs a command list, which may take a while to show progress for.
    virtual void apply(Changes changes, const std::function<void(Workspace&)>& edit,
                       EditTarget target, bool runsList) = 0;
    // An edit is running (a long list showing its progress): a preview waits for it.
    virtual bool editing() const = 0;
    // Tells the user why an action did nothing.
    virtual void refuse(const Result& why) = 0;
  };

  explicit TextureEditing(Door& door) : door_(door) {}

  // Called after the chosen operation or the values of its rows changed without an edit to say
  // so (the rows follow it).
  std::function<void()> shownChanged;

  // The operation whose parameter rows are shown: -1 before any was chosen, a group header when
  // none is (the rows are hidden).
  int operation() const { return operation_; }
  // The chosen operation runs: an executable operation, not a group header.
  bool operationChosen() const;
  // The values of rows 1 .. 7 (index 0 .. 6).
  const std::array<int, 7>& values() const { return values_; }
  bool changingCommand() const;

  // Chooses `operation` with its defaults on the rows, and previews it.
  void pickOperation(int operation);
  // The operation after (or before, `back`) the chosen one, wrapping round the executable ones.
  void pickNextOperation(bool back);
  // A row's slider moved to `value` (row 0 .. 6): the preview follows at the next
  // `previewIfDue()`, so a drag previews at most once a frame.
  void moveSlider(int row, int value);
  // Row `row` (0 .. 6) one up or down, this preview only (the default stays).
  void stepParameter(int row, int by);
  // The wheel over the texture view with digit `row` (1 .. 7) held.
  void turnParameter(int row, int wheelDelta);
  // Rows 1 and 2 and the operation's defaults take a position (0 .. 255) under the mouse; the
  // preview follows at the next `previewIfDue()` when `preview` is set.
  void setPosition(int x, int y, bool preview);
  // A preview asked for by a slider or a position is waiting.
  bool previewDue() const { return previewDue_; }
  void previewIfDue();
  // The operation's factory defaults on its rows.
  void restoreDefaults();
  // A key typed while "DrwTxt" is chosen: its text in the preview.
  void typeText(char key, bool backspace);

  // "OK": the chosen operation becomes a command (or the command being changed takes it).
  void pressOk();
  // Command `k` (1 .. count - 1) of the list: its stage shown, or changed, inserted before,
  // deleted.
  void showCommandStage(int k);
  void changeCommand(int k);
  void insertCommand(int k);
  void deleteCommand(int k);
  void clearCommands();
  // During a change: "OK", then the same command changed again with the whole list's last stage
  // shown.
  void prerender();
  // Ends a change of a command by keeping it as it was: moving to another slot or size would
  // otherwise lose the commands behind it.
  void finishChange();

  void goToSlot(int slot);
  void rename(const std::string& name);
  // The slot made `size` a side; false when some of its commands do not fit the stage store at
  // the new size (they are kept but do not run).
  bool resize(int size);
  void changeKind(int kind);

 private:
  const TextureStore& store() const { return door_.workspace().textures.store; }
  void edit(Changes changes, const std::function<void(Workspace&)>& change, EditTarget target = {},
            bool runsList = false);
  // The command being changed, while one is: the change's steps of undo are one.
  EditTarget changeTarget() const;
  // Shows `operation` with `values` on its rows, set into the registers, and previews it.
  void showOperation(int operation, const std::array<int, 7>& values);
  // No operation chosen: the rows are hidden.
  void clearOperation();
  // Runs the chosen operation into stage n after `setUp` (registers, defaults, text) as one
  // preview; the rows show the registers as the run kept them.
  void preview(const std::function<void(TextureStore&)>& setUp);
  // The rows' values into the registers and the operation's defaults, and their preview.
  void previewRows();
  void show();

  Door& door_;
  int operation_ = -1;
  std::array<int, 7> values_{};
  bool previewDue_ = false;
};

}  // namespace wf
