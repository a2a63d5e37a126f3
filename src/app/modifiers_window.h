#pragma once
// The Modifiers window: the modifier list of the selected object, the current entry's kind,
// parameters and centre, create, delete and reorder, and the pop-up menu of kinds in four pages.
// Every change goes through the document, one step of undo per action. Controls carry their ids
// as object names ("ctl1113").

#include <QWidget>
#include <functional>

#include "app/modifier_menu.h"
#include "model/changes.h"
#include "model/edit_target.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wf {
struct SceneTables;
}

namespace wf::app {

class Document;
class StepSpinBox;

class ModifiersWindow : public QWidget {
  Q_OBJECT

 public:
  ModifiersWindow(Document& document, QWidget* parent = nullptr);

  // The kinds menu of the page shown here, at a screen point: the 3D view's right click and the
  // window's own. Returns the menu (it deletes itself when closed).
  QMenu* popUpKinds(const QPoint& at);
  // "E" and "R" of the 3D view, as "<" and ">" here.
  void choosePrevious();
  void chooseNext();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Edits of one field of the selected entry in a row (`target`) are one step of undo.
  void edit(Changes changes, const std::function<void(SceneTables&)>& change,
            EditTarget target = {});
  void choose(int modifier);
  void setPage(ModifierPage page, QPushButton* button);
  void refresh();
  void refreshFields();

  Document& document_;
  ModifierPage page_ = ModifierPage::kWhole;

  QLineEdit *index_, *count_;
  QComboBox* kind_;
  StepSpinBox *p1_, *p2_, *x_, *y_, *z_;
  QLabel *p1Label_, *p2Label_;
  QPushButton* pages_[4];
  QListWidget* log_;
};

}  // namespace wf::app
