/*
 * Builds the window in five parts and ties their controls to the selected object of the current
 * scene. A changed control becomes a small store function, which editObject() or the clone edit
 * passes to edit(), and that applies it to the document; the changed signal then leads back to
 * refresh(), which shows the record again. Signals are blocked while boxes, sliders and the list
 * are filled, so that showing a value does not store it. The size axis is kept in the window, not
 * in the document.
 */
#include "app/objects_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "app/control_ids.h"
#include "app/document.h"
#include "app/editor_state.h"
#include "app/name_lists.h"
#include "app/selected_targets.h"
#include "app/step_spin_box.h"
#include "app/tool_button.h"
#include "geometry/clones.h"

namespace wf::app {

namespace {

const char* const kAxisNames[] = {"x", "y", "z", "all"};

// Returns a reference so that storeSize() can write through it. Every number but 0 and 1 gives
// sizeZ, so the caller has to split the "all" axis, 3, into 0, 1 and 2.
int16_t& sizeOf(SceneObject& o, int axis) {
  return axis == 0 ? o.sizeX : (axis == 1 ? o.sizeY : o.sizeZ);
}

QComboBox* comboBox(int id, const QString& tip = {}) {
  auto* box = new QComboBox;
  box->setObjectName(controlName(id));
  box->setToolTip(tip);
  return box;
}

}  // namespace

// The parts come first because setSizeAxis() and refreshLists() use their controls.
// buildListButtons() must also run before buildList(): it assigns objectButtons_, to which the
// other appends, so in reverse order "up" and "down" would drop out and stay enabled in an empty
// scene.
ObjectsWindow::ObjectsWindow(Document& document, EditorState& state, QWidget* parent)
    : QWidget(parent), document_(document), state_(state) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(buildListButtons());
  // What edits the selected object waits for one to exist.
  objectControls_ = {buildPlacement(), buildLooks(), buildClones()};
  for (QWidget* w : objectControls_) layout->addWidget(w);
  layout->addWidget(buildList(), 1);
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & (kTextureChanged | kMaterialsChanged)) refreshLists();
    if (changes & (kScenesChanged | kObjectsChanged | kSelectionChanged)) refresh();
  });
  setSizeAxis(sizeAxis_);  // the selected axis is marked from the start
  refreshLists();
}

QWidget* ObjectsWindow::buildListButtons() {
  auto* box = new QWidget;
  auto* top = new QHBoxLayout(box);
  top->setContentsMargins(0, 0, 0, 0);
  auto* create = toolButton(QStringLiteral("Create"), controlName(control::objects::kCreate),
                            QStringLiteral("A new sphere behind the selected object"));
  auto* copy = toolButton(QStringLiteral("Copy"), controlName(control::objects::kCopy),
                          QStringLiteral("A copy of the selected object with its modifiers"));
  auto* remove = toolButton(QStringLiteral("Delete"), controlName(control::objects::kDelete),
                            QStringLiteral("Deletes the selected object"));
  for (QPushButton* b : {create, copy, remove}) top->addWidget(b);
  // "Create" is left out, as it has to work in a scene without objects.
  objectButtons_ = {copy, remove};
  // Modifier lists are looked up by object number, so an edit that renumbers objects concerns them
  // too and reports all three kinds of change.
  const Changes listEdit = kObjectsChanged | kModifiersChanged | kSelectionChanged;
  connect(create, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { createObject(t, 0); }); });
  connect(copy, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { copyObject(t); }); });
  connect(remove, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { deleteObject(t); }); });
  return box;
}

QWidget* ObjectsWindow::buildPlacement() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);

  auto* nav = new QHBoxLayout;
  nav->setSpacing(2);
  index_ = new QLineEdit;
  index_->setObjectName(controlName(control::objects::kIndex));
  index_->setReadOnly(true);
  index_->setFixedWidth(34);
  index_->setAlignment(Qt::AlignCenter);
  struct Step {
    const char* text;
    int id;
    const char* tip;
    int target;  // -2 first, -1 previous, 1 next, 2 last
  } steps[] = {{"|<", control::objects::kFirst, "First object", -2},
               {"<", control::objects::kPrevious, "Previous object", -1},
               {">", control::objects::kNext, "Next object", 1},
               {">|", control::objects::kLast, "Last object", 2}};
  nav->addWidget(new QLabel(QStringLiteral("\u2116")));
  nav->addWidget(index_);
  for (const Step& s : steps) {
    auto* b =
        toolButton(QString::fromLatin1(s.text), controlName(s.id), QString::fromLatin1(s.tip));
    b->setFixedWidth(26);
    nav->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, target = s.target] {
      const Scene& scene = document_.workspace().scenes.current();
      const int current = scene.currentObject, count = scene.objectCount;
      // -1 and 1 are added to the current number, while -2 and 2 stand for the ends. With object 4
      // selected out of 5, the four buttons give 0, 3, 5 and 4.
      int to = target == -2 ? 0 : (target == 2 ? count - 1 : current + target);
      // In that example 5 is past the end and 4 is selected already, so both clicks do nothing.
      // choose() makes no such check itself.
      if (count == 0 || to < 0 || to >= count || to == current) return;
      choose(to);
      // Sent after the selection, so that a receiver finds the new object selected. The jumps to
      // the first and last object and the list do not send it.
      if (target == -1 || target == 1) Q_EMIT objectChosen();
    });
  }
  kind_ = comboBox(control::objects::kKind, QStringLiteral("What the object is"));
  // Rows follow the table and the slot below stores the row number, so an entry's place in the
  // table is the kind kept in the record.
  for (const ObjectKindEntry& k : kObjectKinds) {
    kind_->addItem(QString::fromLatin1(k.name.data(), static_cast<qsizetype>(k.name.size())));
  }
  nav->addWidget(kind_, 1);
  grid->addLayout(nav, 1, 0, 1, 6);
  connect(kind_, &QComboBox::activated, this, [this](int kind) {
    editObject([kind](SceneObject& o) { o.kind = static_cast<uint8_t>(kind); });
  });

  // Positions and sizes hold what a record holds; the wheel stops at ±32,000.
  const FieldRange position{INT16_MIN, INT16_MAX}, wheel{-32000, 32000};
  x_ = new StepSpinBox(control::objects::kX, position, wheel);
  y_ = new StepSpinBox(control::objects::kY, position, wheel);
  z_ = new StepSpinBox(control::objects::kZ, position, wheel);
  normal_ = toolButton(QStringLiteral("nrml: -1"), controlName(control::objects::kNormal),
                       QStringLiteral("Which faces are drawn and how normals point"));
  grid->addWidget(new QLabel(QStringLiteral("x")), 2, 0);
  grid->addWidget(x_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("y")), 2, 2);
  grid->addWidget(y_, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("z")), 2, 4);
  grid->addWidget(z_, 2, 5);
  // The field's range is that of int16_t, so the cast has nothing to cut off; a wider range would
  // need a wider record.
  connectField(x_, [](SceneObject& o, int v) { o.x = static_cast<int16_t>(v); });
  connectField(y_, [](SceneObject& o, int v) { o.y = static_cast<int16_t>(v); });
  connectField(z_, [](SceneObject& o, int v) { o.z = static_cast<int16_t>(v); });
  connect(normal_, &QPushButton::clicked, this, [this] { editObject(stepNormalMode); });

  gridU_ = new StepSpinBox(control::objects::kGridU, {1, 255});
  gridV_ = new StepSpinBox(control::objects::kGridV, {1, 255});
  for (StepSpinBox* f : {gridU_, gridV_})
    f->setToolTip(QStringLiteral("Mesh grid: the wheel with the left button held sets both"));
  grid->addWidget(new QLabel(QStringLiteral("grid")), 3, 0);
  grid->addWidget(gridU_, 3, 1);
  grid->addWidget(gridV_, 3, 2, 1, 2);
  grid->addWidget(normal_, 3, 4, 1, 2);
  connectField(gridU_, [](SceneObject& o, int v) { o.gridU = static_cast<uint8_t>(v); });
  connectField(gridV_, [](SceneObject& o, int v) { o.gridV = static_cast<uint8_t>(v); });

  auto* sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(2);
  sizeRow->addWidget(new QLabel(QStringLiteral("size:")));
  for (int a = 0; a < 4; ++a) {
    axes_[a] =
        toolButton(QString::fromLatin1(kAxisNames[a]), controlName(control::objects::kSizeAxes[a]),
                   QStringLiteral("The size the controls set"));
    axes_[a]->setFixedWidth(a == 3 ? 36 : 28);
    sizeRow->addWidget(axes_[a]);
    connect(axes_[a], &QPushButton::clicked, this, [this, a] { setSizeAxis(a); });
  }
  size_ = new StepSpinBox(control::objects::kSize, {0, INT16_MAX}, {0, 32000});
  sizeRow->addWidget(size_, 1);
  grid->addLayout(sizeRow, 4, 0, 1, 6);
  connectField(size_, [this](SceneObject& o, int v) { storeSize(o, v); });
  coarse_ = new QSlider(Qt::Horizontal);
  coarse_->setObjectName(controlName(control::objects::kSizeCoarse));
  // The sliders are the two parts of the size in units of 256: 127 * 256 + 255 is 32767, the
  // largest int16_t and the upper end of the size field.
  coarse_->setRange(0, 127);
  coarse_->setToolTip(QStringLiteral("Rough adjustment"));
  fine_ = new QSlider(Qt::Horizontal);
  fine_->setObjectName(controlName(control::objects::kSizeFine));
  fine_->setRange(0, 255);
  fine_->setToolTip(QStringLiteral("Exact adjustment"));
  grid->addWidget(coarse_, 5, 0, 1, 3);
  grid->addWidget(fine_, 5, 3, 1, 3);
  for (QSlider* s : {coarse_, fine_}) {
    connect(s, &QSlider::valueChanged, this, [this, s] {
      // Either slider stores the size made from both: coarse 3 and fine 232 give 1000. The refresh
      // that follows splits it into the same two parts again.
      const int v = coarse_->value() * 256 + fine_->value();
      // The sliders and the size field change one field: a drag is one step with typing there.
      editObject([this, v](SceneObject& o) { storeSize(o, v); }, size_->controlId());
      size_->showStored(v);
    });
  }
  return box;
}

QWidget* ObjectsWindow::buildLooks() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  blend_ = comboBox(control::objects::kBlend, QStringLiteral("object tranparecy type"));
  for (std::string_view name : kBlendModeNames) {
    blend_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  // This box and the next are created empty; refreshLists() fills them, since the names can change
  // while the window is open.
  texture_ = comboBox(control::objects::kTexture, QStringLiteral("The texture on the object"));
  material_ = comboBox(control::objects::kMaterial, QStringLiteral("The object's material"));
  repeatU_ = new StepSpinBox(control::objects::kRepeatU, {0, 255});
  repeatV_ = new StepSpinBox(control::objects::kRepeatV, {0, 255});
  repeatU_->setToolTip(QStringLiteral("U-axis texture repeat"));
  repeatV_->setToolTip(QStringLiteral("V-axis texture repeat"));
  grid->addWidget(new QLabel(QStringLiteral("blend:")), 0, 0);
  grid->addWidget(blend_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("texure")), 1, 0);
  grid->addWidget(texture_, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Mosaic")), 2, 0);
  grid->addWidget(repeatU_, 2, 1);
  grid->addWidget(repeatV_, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("material")), 3, 0);
  grid->addWidget(material_, 3, 1, 1, 3);
  connect(blend_, &QComboBox::activated, this, [this](int b) {
    editObject([b](SceneObject& o) { o.blend = static_cast<uint8_t>(b); });
  });
  connect(texture_, &QComboBox::activated, this, [this](int t) {
    editObject([t](SceneObject& o) { o.texture = static_cast<uint8_t>(t); });
  });
  connect(material_, &QComboBox::activated, this, [this](int m) {
    editObject([m](SceneObject& o) { o.material = static_cast<uint8_t>(m); });
  });
  connectField(repeatU_, [](SceneObject& o, int v) { o.repeatU = static_cast<uint8_t>(v); });
  connectField(repeatV_, [](SceneObject& o, int v) { o.repeatV = static_cast<uint8_t>(v); });
  return box;
}

QWidget* ObjectsWindow::buildClones() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* clones = new QGroupBox(QStringLiteral("clones"));
  auto* grid = new QGridLayout(clones);
  grid->setSpacing(2);
  cloneMode_ = comboBox(control::objects::kCloneMode, QStringLiteral("How the clones are placed"));
  for (std::string_view name : kCloneModeNames) {
    cloneMode_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  cloneCount_ = new StepSpinBox(control::objects::kCloneCount, {0, 254});
  coeff1_ = new StepSpinBox(control::objects::kCoeff1, {-19999, 19999});
  coeff2_ = new StepSpinBox(control::objects::kCoeff2, {-19999, 19999});
  auto* fewer = toolButton(QStringLiteral("\u2013"), controlName(control::objects::kFewerClones),
                           QStringLiteral("One clone less"));
  auto* more = toolButton(QStringLiteral("+"), controlName(control::objects::kMoreClones),
                          QStringLiteral("One clone more"));
  for (QPushButton* b : {fewer, more}) b->setFixedWidth(22);
  grid->addWidget(new QLabel(QStringLiteral("type")), 0, 0);
  grid->addWidget(cloneMode_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("count")), 1, 0);
  grid->addWidget(cloneCount_, 1, 1);
  grid->addWidget(fewer, 1, 2);
  grid->addWidget(more, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("coeffs")), 2, 0);
  grid->addWidget(coeff1_, 2, 1);
  grid->addWidget(coeff2_, 2, 2, 1, 2);
  row->addWidget(clones, 3);

  // The counterpart of editObject() for clone records, which lie in their own array under the same
  // object number. It captures the window alone, so the slots below can hold copies of it after
  // this function has returned. It does not test for an empty scene; its controls are disabled
  // then.
  const auto cloneEdit = [this](const std::function<void(CloneRecord&, int object)>& change,
                                int field = 0) {
    edit(
        kObjectsChanged,
        [&](SceneTables& t) {
          Scene& s = t.current();
          change(s.clones[s.currentObject], s.currentObject);
        },
        field);
  };
  connect(cloneMode_, &QComboBox::activated, this, [cloneEdit](int mode) {
    cloneEdit([mode](CloneRecord& c, int) { c.cloneMode = static_cast<uint8_t>(mode); });
  });
  connect(fewer, &QPushButton::clicked, this, [cloneEdit] {
    cloneEdit([](CloneRecord& c, int) {
      if (c.cloneCount > 0) --c.cloneCount;
    });
  });
  connect(more, &QPushButton::clicked, this, [cloneEdit] {
    cloneEdit([](CloneRecord& c, int object) {
      // One more clone would take slot object + cloneCount + 1, which must exist: object 10 with 3
      // clones may grow if 14 is below kMaxObjects. refresh() gives the count field the same
      // limit.
      if (object + c.cloneCount + 1 < kMaxObjects) ++c.cloneCount;
    });
  });
  // Plain function pointers are enough because the stores capture nothing. Each slot takes a copy
  // of its row, as the array ends with this function.
  struct CloneField {
    StepSpinBox* field;
    void (*store)(CloneRecord&, int);
  } fields[] = {
      {cloneCount_, [](CloneRecord& c, int v) { c.cloneCount = static_cast<uint8_t>(v); }},
      {coeff1_, [](CloneRecord& c, int v) { c.coeff1 = static_cast<int16_t>(v); }},
      {coeff2_, [](CloneRecord& c, int v) { c.coeff2 = static_cast<int16_t>(v); }},
  };
  for (const CloneField& f : fields) {
    connect(f.field, &QSpinBox::valueChanged, this, [cloneEdit, f](int typed) {
      const std::optional<int> v = f.field->valueToStore(typed);
      // The control id makes edits of this field in a row one step of undo; the two buttons above
      // pass none.
      if (v) cloneEdit([&](CloneRecord& c, int) { f.store(c, *v); }, f.field->controlId());
    });
  }

  auto* groups = new QGroupBox(QStringLiteral("groups"));
  auto* column = new QVBoxLayout(groups);
  column->setSpacing(2);
  auto* set =
      toolButton(QStringLiteral("Set ctrl obj"), controlName(control::objects::kSetControlObject),
                 QStringLiteral("Pick the control object in the 3D view"));
  locCS_ = toolButton(QStringLiteral("locCS"), controlName(control::objects::kLocCS),
                      QStringLiteral("Follow the control object in its local frame"));
  glCS_ = toolButton(QStringLiteral("glCS"), controlName(control::objects::kGlCS),
                     QStringLiteral("Follow the control object in the global frame"));
  resetControl_ = toolButton(QStringLiteral("Reset ctrl obj"),
                             controlName(control::objects::kResetControlObject),
                             QStringLiteral("The object follows no control object"));
  for (QPushButton* b : {set, locCS_, glCS_, resetControl_}) column->addWidget(b);
  row->addWidget(groups, 2);
  connect(set, &QPushButton::clicked, this, [this] {
    // The flag is set before the signal, so that a receiver finds picking switched on. Nothing in
    // the document changes here.
    state_.pickingControlObject = true;
    Q_EMIT controlObjectPickRequested();
  });
  connect(locCS_, &QPushButton::clicked, this,
          [this] { edit(kObjectsChanged, [](SceneTables& t) { useLocCS(t); }); });
  connect(glCS_, &QPushButton::clicked, this,
          [this] { edit(kObjectsChanged, [](SceneTables& t) { useGlCS(t); }); });
  connect(resetControl_, &QPushButton::clicked, this,
          [this] { edit(kObjectsChanged, [](SceneTables& t) { resetControlObject(t); }); });
  return box;
}

QWidget* ObjectsWindow::buildList() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  objects_ = new QListWidget;
  objects_->setObjectName(controlName(control::objects::kList));
  objects_->setToolTip(QStringLiteral("The scene's objects, the last on top"));
  auto* up = toolButton(QStringLiteral("up"), controlName(control::objects::kUp),
                        QStringLiteral("The selected object is drawn one place later"));
  auto* down = toolButton(QStringLiteral("down"), controlName(control::objects::kDown),
                          QStringLiteral("The selected object is drawn one place earlier"));
  grid->addWidget(new QLabel(QStringLiteral("objects list/log:")), 0, 0, 1, 2);
  grid->addWidget(objects_, 1, 0, 1, 2);
  grid->addWidget(up, 2, 0);
  grid->addWidget(down, 2, 1);
  objectButtons_.push_back(up);
  objectButtons_.push_back(down);
  connect(objects_, &QListWidget::currentRowChanged, this, [this](int row) {
    const int count = document_.workspace().scenes.current().objectCount;
    // Row 0 is the last object: in a scene of 5, row 1 is object 5 - 1 - 1 = 3. Row -1 means that
    // no row is current.
    if (row >= 0) choose(count - row - 1);
  });
  const Changes listEdit = kObjectsChanged | kModifiersChanged | kSelectionChanged;
  connect(up, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { moveObjectUp(t); }); });
  connect(down, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { moveObjectDown(t); }); });
  return box;
}

// Field 0 stands for an edit without a target. Another number, a control id, gives a target for
// the selected object, taken before the change runs. The lambda refers to `change`, so apply()
// must run it before returning.
void ObjectsWindow::edit(Changes changes, const std::function<void(SceneTables&)>& change,
                         int field) {
  // The window follows from the document's change signal, as for every other edit.
  const EditTarget target =
      field != 0 ? selectedObjectField(document_.workspace(), field) : EditTarget{};
  document_.apply(
      changes, [&](Workspace& ws) { change(ws.scenes); }, target);
}

void ObjectsWindow::editObject(const std::function<void(SceneObject&)>& change, int field) {
  edit(
      kObjectsChanged,
      [&](SceneTables& t) {
        Scene& s = t.current();
        // An empty scene has no selected record, so the tables are left as they are.
        if (s.objectCount > 0) change(s.objects[s.currentObject]);
      },
      field);
}

// The store function is copied into the slot, since callers pass a temporary lambda that is gone
// by the time a value changes. When valueToStore() gives no value, no edit is made.
void ObjectsWindow::connectField(StepSpinBox* field,
                                 const std::function<void(SceneObject&, int)>& store) {
  connect(field, &QSpinBox::valueChanged, this, [this, field, store](int typed) {
    const std::optional<int> value = field->valueToStore(typed);
    if (!value) return;
    const int v = *value;
    // The wheel with the left button held sets both fields of a pair, as one step of undo: both
    // edits name the pair's first field.
    StepSpinBox* pair = field == gridU_     ? gridV_
                        : field == gridV_   ? gridU_
                        : field == repeatU_ ? repeatV_
                        : field == repeatV_ ? repeatU_
                                            : nullptr;
    // Typing changes one field alone; the partner joins in while the field is being stepped with
    // the left button down.
    if (!field->stepping() || !(QApplication::mouseButtons() & Qt::LeftButton)) pair = nullptr;
    // The smaller id is the same whichever field of the pair the wheel is over, so both edits
    // share one target.
    const int part = pair ? std::min(field->controlId(), pair->controlId()) : field->controlId();
    editObject([&](SceneObject& o) { store(o, v); }, part);
    // Stepping the partner runs this slot for it with the roles swapped, and the comparison ends
    // the exchange: when one field goes from 8 to 9, the partner is stepped to 9, finds the first
    // at 9 already and stops.
    if (pair && pair->value() != v) pair->stepTo(v);
  });
}

// Expects a number within the scene; the arrow buttons and the list see to that. The selection
// does not go through edit().
void ObjectsWindow::choose(int object) {
  document_.selectObject(object);
  refresh();
}

// Changes the view and not the document: the same field and sliders now stand for another axis, so
// their value is shown anew.
void ObjectsWindow::setSizeAxis(int axis) {
  sizeAxis_ = axis;
  for (int a = 0; a < 4; ++a) {
    const QString name = QString::fromLatin1(kAxisNames[a]);
    axes_[a]->setText(a == axis ? QStringLiteral("[%1]").arg(name) : name);
  }
  showSize();
}

// Reads the axis at the time of the edit. On "all" it levels the object: sizes 100, 200 and 600
// are shown as 300, and typing 301 stores 301 in all three.
void ObjectsWindow::storeSize(SceneObject& o, int size) const {
  for (int a = 0; a < 3; ++a) {
    if (sizeAxis_ == a || sizeAxis_ == 3) sizeOf(o, a) = static_cast<int16_t>(size);
  }
}

void ObjectsWindow::showSize() {
  const Scene& scene = document_.workspace().scenes.current();
  const SceneObject& o = scene.objects[scene.currentObject];
  // The mean is a whole division, so sizes 10, 10 and 12 show 10.
  const int s = sizeAxis_ == 3 ? (o.sizeX + o.sizeY + o.sizeZ) / 3
                               : (sizeAxis_ == 1 ? o.sizeY : (sizeAxis_ == 2 ? o.sizeZ : o.sizeX));
  // Without the blockers the first setValue() would store a size made of one new and one old part:
  // going from 1000 (3 and 232) to 300 (1 and 44), it would write 256 + 232 = 488 into the object.
  const QSignalBlocker a(coarse_), b(fine_);
  coarse_->setValue(s / 256);
  fine_->setValue(s - 256 * (s / 256));
  size_->showStored(s);
}

// The names go in first: on the first call the boxes are empty, and refresh() can select a texture
// or material only once they have rows.
void ObjectsWindow::refreshLists() {
  const Workspace& ws = document_.workspace();
  fillTextureNames(*texture_, ws.textures.store);
  fillMaterialNames(*material_, ws.materials);
  refresh();
}

void ObjectsWindow::refresh() {
  const Scene& scene = document_.workspace().scenes.current();
  const int current = scene.currentObject;
  const SceneObject& o = scene.objects[current];
  const CloneRecord& c = scene.clones[current];
  for (QWidget* w : objectControls_) w->setEnabled(scene.objectCount > 0);
  for (QWidget* w : objectButtons_) w->setEnabled(scene.objectCount > 0);
  const auto setBox = [](QComboBox* box, int index) {
    const QSignalBlocker quiet(box);
    // A stored number beyond the box's rows, such as texture 255 in a list of 255 entries, leaves
    // the box blank; the record keeps its value.
    box->setCurrentIndex(index < box->count() ? index : -1);
  };
  setBox(cloneMode_, c.cloneMode);
  // A clone count never takes the clones past the last object slot.
  cloneCount_->setRange({0, std::max(0, kMaxObjects - 1 - current)});
  // The limit depends on the object's number, so it is set before the count is shown; otherwise
  // the count would meet the limit of the object shown before.
  cloneCount_->showStored(c.cloneCount);
  coeff1_->showStored(c.coeff1);
  coeff2_->showStored(c.coeff2);
  // The star marks the mode in force, and the reset button appears when there is one to reset.
  locCS_->setText(o.controlMode == kLocCS ? QStringLiteral("*locCS") : QStringLiteral("locCS"));
  glCS_->setText(o.controlMode == kGlCS ? QStringLiteral("*glCS") : QStringLiteral("glCS"));
  resetControl_->setVisible(o.controlMode != kNoControl);
  x_->showStored(o.x);
  y_->showStored(o.y);
  z_->showStored(o.z);
  gridU_->showStored(o.gridU);
  gridV_->showStored(o.gridV);
  repeatU_->showStored(o.repeatU);
  repeatV_->showStored(o.repeatV);
  setBox(kind_, o.kind);
  setBox(blend_, o.blend);
  setBox(texture_, o.texture);
  setBox(material_, o.material);
  index_->setText(QString::number(current));
  showSize();
  // A stored mode above 5 is shown by the name of entry 5, which keeps the index from running
  // further.
  normal_->setText(QString::fromLatin1(kNormalModeNames[std::min<int>(o.normalMode, 5)].data()));

  // clear() and setCurrentRow() change the current row; unblocked, that would call choose() and
  // from there refresh() again, in the middle of filling the list.
  const QSignalBlocker quiet(objects_);
  objects_->clear();
  for (int i = scene.objectCount - 1; i >= 0; --i) {
    objects_->addItem(QStringLiteral("%1:%2").arg(i).arg(
        QString::fromLatin1(objectKindName(scene.objects[i].kind).data())));
  }
  // The reverse of the slot in buildList(): object 3 of 5 is row 5 - 3 - 1 = 1.
  if (scene.objectCount > 0) objects_->setCurrentRow(scene.objectCount - current - 1);
}

}  // namespace wf::app
