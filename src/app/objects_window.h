#pragma once
// The Objects window: the selected object of the current scene, field by field (kind, position,
// size, grid, texture repeat, texture, material, blend, normals, clone record, control link), and
// the scene's object list with create, copy, delete and reorder. Every change goes through the
// document at once, one step of undo per action. Controls carry their ids as object names.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "model/changes.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace wf {
struct SceneObject;
struct SceneTables;
}  // namespace wf

namespace wf::app {

class Document;
class StepSpinBox;
struct EditorState;

class ObjectsWindow : public QWidget {
  Q_OBJECT

 public:
  ObjectsWindow(Document& document, EditorState& state, QWidget* parent = nullptr);

 Q_SIGNALS:
  // An object was chosen with "<" or ">": with autofocus its material and texture follow.
  void objectChosen();
  // "Set ctrl obj": the 3D view's next pick names the control object.
  void controlObjectPickRequested();

 private:
  QWidget* buildListButtons();
  QWidget* buildPlacement();
  QWidget* buildLooks();
  QWidget* buildClones();
  QWidget* buildList();

  // An edit of the selected object (or of the scene, for the list buttons). Edits of one field of
  // the object, named by its control id, are one step while nothing else is edited or selected.
  void edit(Changes changes, const std::function<void(SceneTables&)>& change, int field = 0);
  void editObject(const std::function<void(SceneObject&)>& change, int field = 0);
  // A field edited: typing, wheel or arrow steps in a row are one step.
  void connectField(StepSpinBox* field, const std::function<void(SceneObject&, int)>& store);
  void choose(int object);
  void setSizeAxis(int axis);
  // The size of the chosen axis, or all three sizes.
  void storeSize(SceneObject& o, int size) const;
  void showSize();

  void refresh();
  void refreshLists();

  Document& document_;
  EditorState& state_;
  int sizeAxis_ = 0;  // the size the size controls show: 0 x, 1 y, 2 z, 3 all

  QLineEdit* index_;
  QComboBox *kind_, *blend_, *texture_, *material_, *cloneMode_;
  StepSpinBox *x_, *y_, *z_, *gridU_, *gridV_, *size_, *repeatU_, *repeatV_;
  StepSpinBox *cloneCount_, *coeff1_, *coeff2_;
  QSlider *coarse_, *fine_;
  std::array<QPushButton*, 4> axes_{};
  QPushButton *normal_, *locCS_, *glCS_, *resetControl_;
  QListWidget* objects_;
  // Enabled only while the scene has an object to edit.
  std::vector<QWidget*> objectControls_, objectButtons_;
};

}  // namespace wf::app
