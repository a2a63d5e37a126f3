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
#include "workspace/texture_editing.h"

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

class TextureEditor : public QWidget, private TextureEditing::Door {
  Q_OBJECT

 public:
  TextureEditor(Document& document, UserDialogs& dialogs, QWidget* parent = nullptr);

  // What this window and the texture view edit through.
  TextureEditing& textureEditing() { return editing_; }
  // Makes `slot` the texture being edited (an object chosen with autofocus shows its texture).
  void showSlot(int slot) { editing_.goToSlot(slot); }

 private:
  struct ParameterRow {
    QLabel* label;
    QSlider* slider;
    QLineEdit* field;
    QPushButton *minus, *plus;
  };
  QWidget* buildHeader();
  QWidget* buildParameters();

  // TextureEditing::Door: edits through the document, a list run with its progress shown, and
  // refusals told in a message box.
  const Workspace& workspace() const override;
  void apply(Changes changes, const std::function<void(Workspace&)>& change, EditTarget target,
             bool runsList) override;
  bool editing() const override;
  void refuse(const Result& why) override;

  // The rows show the chosen operation's parameters with their values, the list its entry.
  void showRows();
  void changeSize(int index);
  void clearAll();
  void prerender();
  // The command the command list selects (its first entry when none), or 0 without commands.
  int selectedCommand();

  void refresh(Changes changes);
  void refreshSlot();
  void refreshCommandList();
  void refreshButtons();

  Document& document_;
  UserDialogs& dialogs_;
  bool clickFollowsRowChange_ = false;  // the click that changed a list's row was seen
  int lastTab_ = 0;
  TextureEditing editing_{*this};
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
