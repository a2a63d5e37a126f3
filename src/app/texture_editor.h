#pragma once
// The Texture editor: the current slot's command list, the operation list under four tabs, seven
// parameter rows whose sliders are the parameter registers, and the buttons that append, change,
// insert, delete and clear commands. Every choice is previewed at once in the stage behind the last
// command, which the texture view shows and the 3D view draws on the objects. Controls carry their
// ids as object names ("ctl1035").

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "model/changes.h"
#include "model/edit_target.h"
#include "texgen/command_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QButtonGroup;

namespace wf {
class TextureStore;
struct Workspace;
}  // namespace wf

namespace wf::app {

class Document;
class UserDialogs;

class TextureEditor : public QWidget {
  Q_OBJECT

 public:
  TextureEditor(Document& document, UserDialogs& dialogs, QWidget* parent = nullptr);

  // The operation whose parameters the rows show, or -1 before any was chosen.
  int selectedOperation() const;
  bool changingCommand() const;

  // Makes `slot` the texture being edited (an object chosen with autofocus shows its texture).
  void showSlot(int slot) { goToSlot(slot); }

  // What the texture view does through this window.
  void pickOperation(int operation);
  void pressOk();
  // Sliders 1 and 2 and the operation's defaults take a position (0 .. 255) under the mouse; the
  // preview follows within a frame when `preview` is set.
  void setPosition(int x, int y, bool preview);
  // The wheel over the texture view with digit `row` (1 .. 7) held.
  void turnParameter(int row, int wheelDelta);
  // The text of the "DrwTxt" being previewed: a typed character, or Backspace.
  void typeText(QChar character, bool backspace);

 private:
  struct ParameterRow {
    QLabel* label;
    QSlider* slider;
    QLineEdit* field;
    QPushButton *minus, *plus;
  };
  QWidget* buildHeader();
  QWidget* buildParameters();

  const Workspace& workspace() const;
  // An edit of the texture that this window makes itself; those of one `target` in a row (the
  // name typed, a command changed from entering to "OK") are one step of undo.
  void edit(Changes changes, const std::function<void(Workspace&)>& change, EditTarget target = {});
  // Runs a list with a progress bar when it takes longer than a moment.
  void editWithProgress(Changes changes, const std::function<void(Workspace&)>& change,
                        EditTarget target = {});
  // The command being changed, while one is: what "OK" and finishing the change edit.
  EditTarget changeTarget() const;

  // Rows: operation `operation` with these values in the registers, then its preview.
  void showOnRows(int operation, const std::array<int, 7>& values);
  void hideRows();
  void refreshRowsFromRegisters();
  // Slider and field of row `row` (0 .. 6) show `value`, quietly.
  void showValue(int row, int value);
  // Runs the selected operation into stage n after `setUp` (registers, defaults, text) as one
  // preview.
  void previewSelected(const std::function<void(TextureStore&)>& setUp = {});
  void sliderMoved();

  void goToSlot(int slot);
  void changeSize(int index);
  void changeKind(int index);
  void changeSelected();
  void insertSelected();
  void deleteSelected();
  void clearAll();
  void prerender();
  void showCommandStage();
  // Ends a change of a command by keeping it as it was: navigation and size changes would
  // otherwise lose the commands behind it.
  void finishChange();
  // The command the command list selects (its first entry when none), or 0 without commands.
  int selectedCommand();
  void reportRefusal(const Result& result);

  void refresh(Changes changes);
  void refreshSlot();
  void refreshCommandList();
  void refreshButtons();
  void selectOperationEntry(int operation);

  Document& document_;
  UserDialogs& dialogs_;
  bool clickFollowsRowChange_ = false;  // the click that changed a list's row was seen
  int lastTab_ = 0;
  QTimer previewTimer_;  // a slider drag previews at most once per displayed frame

  QPushButton *previous_, *next_, *defaults_;
  QLineEdit *index_, *name_;
  QComboBox *kind_, *size_;
  QLabel* function_;
  QButtonGroup* tabs_;
  QListWidget *operations_, *commands_;
  QPushButton *prerender_, *ok_, *change_, *insert_, *delete_, *clearAll_;
  std::array<ParameterRow, 7> rows_{};
};

}  // namespace wf::app
