/*
 * Builds the panel that edits the workspace's current material and keeps it in step with the
 * document. User input reaches edit(), which hands a small change function to Document::apply();
 * the document's changed signal then leads to refill(), which sets the controls from the material.
 * The panel holds no copy of the material, so the table and its current index are the only source
 * of what is shown. Programmatic updates must not look like user input, so refill() blocks signals
 * where a control would otherwise start another edit.
 */
#include "app/material_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "app/control_ids.h"
#include "app/document.h"
#include "app/name_lists.h"
#include "app/tool_button.h"
#include "app/user_dialogs.h"
#include "geometry/material_controls.h"

namespace wf::app {

namespace {

// The position of a name is the value stored in the material: "n-add" is 1, "displace2" is 11.
// Reordering the list would change what saved values select. The second stage offers just the
// first ten, so the two displace types must stay at the end.
const char* const kStageTypes[] = {"none",      "n-add",     "n-sub",     "n-mod",
                                   "sfere-add", "sfere-sub", "sfere-mod", "add",
                                   "sub",       "mod",       "displace",  "displace2"};

// The colours as rows show them, ambient first.
Color4 Material::*const kColours[] = {&Material::ambient, &Material::diffuse, &Material::specular};
// Indexed by the same row as kColours, so both lists must keep one order.
const char* const kColourNames[] = {"ambient", "diffuse", "specular"};

// Returns a reference, so a caller can write through it as well as read. 0 is red, 1 is green and
// any other k is blue; alpha can't be reached this way.
float& component(Color4& c, int k) {
  return k == 0 ? c.r : (k == 1 ? c.g : c.b);
}

}  // namespace

// The controls are made before the document's signal is connected and before the first refill(),
// because refill() dereferences them and most of these pointers have no initial value in the
// class.
MaterialEditor::MaterialEditor(Document& document, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* top = new QHBoxLayout;
  previous_ = toolButton(QStringLiteral("<"), controlName(control::material::kPrevious),
                         QStringLiteral("Previous material"));
  next_ = toolButton(QStringLiteral(">"), controlName(control::material::kNext),
                     QStringLiteral("Next material"));
  for (QPushButton* b : {previous_, next_}) b->setFixedWidth(22);
  index_ = new QLineEdit;
  index_->setObjectName(controlName(control::material::kIndex));
  index_->setReadOnly(true);
  index_->setAlignment(Qt::AlignCenter);
  index_->setFixedWidth(34);
  name_ = new QLineEdit;
  name_->setObjectName(controlName(control::material::kName));
  name_->setMaxLength(99);
  name_->setToolTip(QStringLiteral("The material's name, shown in the Objects window's list"));
  top->addWidget(new QLabel(QStringLiteral("\u2116")));
  top->addWidget(previous_);
  top->addWidget(index_);
  top->addWidget(next_);
  top->addWidget(name_, 1);
  layout->addLayout(top);
  layout->addWidget(buildColours());
  layout->addWidget(buildStages());
  reset_ = toolButton(QStringLiteral("reset all params"), controlName(control::material::kReset),
                      QStringLiteral("Black colours, no power, no height map; the stages and "
                                     "the name stay"));
  layout->addWidget(reset_);
  layout->addStretch();

  // At the first or last material the index passed is out of range, which goToMaterial() ignores.
  connect(previous_, &QPushButton::clicked, this,
          [this] { goToMaterial(document_.workspace().materials.current - 1); });
  connect(next_, &QPushButton::clicked, this,
          [this] { goToMaterial(document_.workspace().materials.current + 1); });
  // textEdited comes only from the user's typing, not from setText(), so refill() can set the name
  // without causing an edit.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Latin-1 has one byte per character, so the cut to 99 bounds the bytes copied below.
    const QByteArray name = text.toLatin1().left(99);
    edit(
        [&](Material& m) {
          // Clearing first removes the tail of a longer old name: "marble" overwritten by "oak"
          // would otherwise read "oakble". The zeros also end the string that refill() reads, so
          // the array must be longer than 99 characters.
          m.name.fill('\0');
          std::copy_n(name.constData(), name.size(), m.name.data());
        },
        control::material::kName);
  });
  // No field is passed, so the reset has an empty edit target. The height map becomes 0 here and
  // turns into 1 when goToMaterial() next enters this material. Alpha is left as it was.
  connect(reset_, &QPushButton::clicked, this, [this] {
    edit([](Material& m) {
      m.displaceMap = 0;
      m.displaceDepth = 0;
      for (Color4* c : {&m.diffuse, &m.specular, &m.ambient}) c->r = c->g = c->b = 0;
      m.power = 0;
    });
  });
  // New texture names need the lists rebuilt before an index can be chosen in them, hence the
  // order. Selection changes count too, since refill() reads the current index afresh.
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & kTextureChanged) refillTextureNames();
    if (changes & (kMaterialsChanged | kSelectionChanged)) refill();
  });
  // The signal reports only later changes, so the first contents are filled in by hand.
  refillTextureNames();
  refill();
}

QSlider* MaterialEditor::slider(int id, const QString& tip) {
  auto* s = new QSlider(Qt::Horizontal);
  s->setObjectName(controlName(id));
  s->setRange(0, 255);
  s->setToolTip(tip);
  s->setFixedHeight(14);
  return s;
}

// The slider must already have its object name, as the label's name is made from it: "ctl1088"
// gives "ctl1088Value". The fixed width keeps the row still while the number of digits changes.
QLabel* MaterialEditor::valueBeside(QSlider* s) {
  auto* value = new QLabel(QString::number(s->value()));
  value->setObjectName(s->objectName() + QStringLiteral("Value"));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  connect(s, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
  sliderValues_.emplace_back(s, value);
  return value;
}

// Each colour takes three grid rows, one per channel, at 3 * row + k: diffuse blue (row 1, k 2)
// lies in grid row 5. The colours fill rows 0 to 8, which puts the specular power in row 9.
QWidget* MaterialEditor::buildColours() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(2, 1);
  const char* channelNames[] = {"red", "green", "blue"};
  const char* channelLetters[] = {"R", "G", "B"};
  for (int row = 0; row < 3; ++row) {
    ColourRow& c = colours_[row];
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 4, 0);
    c.swatch = new QPushButton;
    c.swatch->setObjectName(controlName(control::material::kSwatches[row]));
    c.swatch->setToolTip(QStringLiteral("click to select color"));
    c.swatch->setFixedSize(20, 12);
    c.swatch->setAutoDefault(false);
    titleRow->addWidget(c.swatch);
    titleRow->addWidget(new QLabel(QString::fromLatin1(kColourNames[row])));
    titleRow->addStretch();
    grid->addWidget(title, 3 * row, 0, 3, 1);
    connect(c.swatch, &QPushButton::clicked, this, [this, row] { chooseColour(row); });
    for (int k = 0; k < 3; ++k) {
      QSlider* s = slider(control::material::kColourSliders[row][k],
                          QStringLiteral("%1 %2").arg(QString::fromLatin1(kColourNames[row]),
                                                      QString::fromLatin1(channelNames[k])));
      c.sliders[k] = s;
      grid->addWidget(new QLabel(QString::fromLatin1(channelLetters[k])), 3 * row + k, 1);
      grid->addWidget(s, 3 * row + k, 2);
      grid->addWidget(valueBeside(s), 3 * row + k, 3);
      // valueChanged also fires for setValue(), so refill() has to block the slider's signals. The
      // control id passed to edit() differs per channel, which keeps drags of two sliders apart in
      // undo.
      connect(s, &QSlider::valueChanged, this, [this, row, k](int position) {
        edit([&](Material& m) { component(m.*kColours[row], k) = componentOfSlider(position); },
             control::material::kColourSliders[row][k]);
      });
    }
  }
  power_ = slider(control::material::kPower,
                  QStringLiteral("specular power: to the right, a wider highlight"));
  grid->addWidget(new QLabel(QStringLiteral("specular power")), 9, 0, 1, 2);
  grid->addWidget(power_, 9, 2);
  grid->addWidget(valueBeside(power_), 9, 3);
  // refill() places the slider with sliderOfPower(), so the two conversions must stay each other's
  // inverse, or the slider would jump at the next refill.
  connect(power_, &QSlider::valueChanged, this, [this](int position) {
    edit([&](Material& m) { m.power = powerOfSlider(position); }, control::material::kPower);
  });
  return box;
}

QWidget* MaterialEditor::buildStages() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* stages = new QGroupBox(QStringLiteral("multitexturing"));
  auto* grid = new QGridLayout(stages);
  grid->addWidget(new QLabel(QStringLiteral("st. blending/texture")), 0, 0, 1, 3);
  auto combo = [](int id) {
    auto* c = new QComboBox;
    c->setObjectName(controlName(id));
    return c;
  };
  stage1Type_ = combo(control::material::kStage1Type);
  stage2Type_ = combo(control::material::kStage2Type);
  // 12 is the length of kStageTypes. The second stage gets values 0 to 9, ending with "mod".
  for (int t = 0; t < 12; ++t) {
    stage1Type_->addItem(QString::fromLatin1(kStageTypes[t]));
    if (t < 10) stage2Type_->addItem(QString::fromLatin1(kStageTypes[t]));
  }
  stage1Type_->setToolTip(QStringLiteral("multitexturing type"));
  stage2Type_->setToolTip(QStringLiteral("multitexturing type of the second stage"));
  stage1Texture_ = combo(control::material::kStage1Texture);
  stage2Texture_ = combo(control::material::kStage2Texture);
  grid->addWidget(new QLabel(QStringLiteral("1")), 1, 0);
  grid->addWidget(stage1Type_, 1, 1);
  grid->addWidget(stage1Texture_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("2")), 2, 0);
  grid->addWidget(stage2Type_, 2, 1);
  grid->addWidget(stage2Texture_, 2, 2);
  column->addWidget(stages);

  auto* displace = new QGroupBox(QStringLiteral("vertex-displace"));
  auto* row = new QHBoxLayout(displace);
  displaceMap_ = combo(control::material::kDisplaceMap);
  displaceMap_->setToolTip(QStringLiteral("The texture landscapes take their heights from"));
  depth_ =
      slider(control::material::kDepth, QStringLiteral("landscape depth for landcape-objects"));
  row->addWidget(new QLabel(QStringLiteral("map")));
  row->addWidget(displaceMap_, 1);
  row->addWidget(new QLabel(QStringLiteral("depth")));
  row->addWidget(depth_, 1);
  column->addWidget(displace);

  // activated is sent for a user's choice only, unlike a slider's valueChanged. The item's
  // position is stored as it is, so list order and stored values have to agree.
  connect(stage1Type_, &QComboBox::activated, this,
          [this](int t) { edit([t](Material& m) { m.stage1Type = static_cast<uint8_t>(t); }); });
  connect(stage2Type_, &QComboBox::activated, this,
          [this](int t) { edit([t](Material& m) { m.stage2Type = static_cast<uint8_t>(t); }); });
  // The texture's position is kept in one byte, so it has to stay within 0 to 255.
  connect(stage1Texture_, &QComboBox::activated, this,
          [this](int t) { edit([t](Material& m) { m.stage1Texture = static_cast<uint8_t>(t); }); });
  connect(stage2Texture_, &QComboBox::activated, this,
          [this](int t) { edit([t](Material& m) { m.stage2Texture = static_cast<uint8_t>(t); }); });
  connect(displaceMap_, &QComboBox::activated, this,
          [this](int t) { edit([t](Material& m) { m.displaceMap = t; }); });
  // The depth is the slider's position itself, with no conversion in either direction.
  connect(depth_, &QSlider::valueChanged, this, [this](int position) {
    edit([position](Material& m) { m.displaceDepth = position; }, control::material::kDepth);
  });
  return box;
}

// Looks up the current index at each call, so a reference taken before goToMaterial() still means
// the previous material afterwards.
const Material& MaterialEditor::material() const {
  const MaterialTable& table = document_.workspace().materials;
  return table.materials[table.current];
}

// The target joins material index and field, so typing a name in material 3 and then in material 4
// gives two different targets. Callers' functions often hold references to their own locals, so
// apply() must run the change before it returns.
void MaterialEditor::edit(const std::function<void(Material&)>& change, int field) {
  // What the rows show follows from the document's change signal, as for every other edit.
  const EditTarget target =
      field != 0 ? materialField(document_.workspace().materials.current, field) : EditTarget{};
  document_.apply(
      kMaterialsChanged,
      [&](Workspace& ws) { change(ws.materials.materials[ws.materials.current]); }, target);
}

void MaterialEditor::goToMaterial(int index) {
  if (index < 0 || index >= kMaterialCount) return;
  // Selecting comes first because material() and edit() both work on the current index.
  document_.selectMaterial(index);
  // A material entered with no height map reads its heights from texture 1.
  if (material().displaceMap < 1) edit([](Material& m) { m.displaceMap = 1; });
  refill();
}

// An invalid colour from the dialog means no choice was made, and the material stays untouched.
// Otherwise the three channels are written in one edit, so the document sees one change, and alpha
// keeps its value.
void MaterialEditor::chooseColour(int row) {
  const Color4& c = material().*kColours[row];
  const QColor chosen = dialogs_.chooseColor(
      QStringLiteral("%1 colour").arg(QString::fromLatin1(kColourNames[row])),
      QColor(channelOfComponent(c.r), channelOfComponent(c.g), channelOfComponent(c.b)));
  if (!chosen.isValid()) return;
  edit([&](Material& m) {
    Color4& target = m.*kColours[row];
    target.r = componentOfChannel(chosen.red());
    target.g = componentOfChannel(chosen.green());
    target.b = componentOfChannel(chosen.blue());
  });
}

// refill() must come after the lists are filled, since it checks each index against the number of
// entries and then selects it again.
void MaterialEditor::refillTextureNames() {
  const TextureStore& store = document_.workspace().textures.store;
  for (QComboBox* box : {stage1Texture_, stage2Texture_, displaceMap_}) {
    fillTextureNames(*box, store);
  }
  refill();
}

// The name is skipped while its field has the focus, because setText() would move the cursor to
// the end in the middle of typing.
void MaterialEditor::refill() {
  const Material& m = material();
  index_->setText(QString::number(document_.workspace().materials.current));
  if (!name_->hasFocus()) name_->setText(QString::fromLatin1(m.name.data()));
  for (int row = 0; row < 3; ++row) {
    // A copy, since component() needs a colour it may modify and the material is const here.
    Color4 c = m.*kColours[row];
    for (int k = 0; k < 3; ++k) {
      // Unblocked, setValue() would send the slider's position back through edit() and overwrite
      // the material merely by showing it. A slider being dragged keeps its place under the mouse.
      const QSignalBlocker quiet(colours_[row].sliders[k]);
      if (!colours_[row].sliders[k]->isSliderDown()) {
        colours_[row].sliders[k]->setValue(sliderOfComponent(component(c, k)));
      }
    }
    colours_[row].swatch->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid palette(dark);")
            .arg(channelOfComponent(c.r))
            .arg(channelOfComponent(c.g))
            .arg(channelOfComponent(c.b)));
  }
  const auto setSlider = [](QSlider* s, int value) {
    const QSignalBlocker quiet(s);
    if (!s->isSliderDown()) s->setValue(value);
  };
  setSlider(power_, sliderOfPower(m.power));
  // The slider clamps to its range: a depth of 300 shows as 255, while the material keeps 300.
  setSlider(depth_, m.displaceDepth);
  // The blocked signals silence the labels as well. They take the slider's own position, so one
  // held by the mouse still shows the right number.
  for (const auto& [s, value] : sliderValues_) value->setNum(s->value());
  const auto setBox = [](QComboBox* box, int index) {
    const QSignalBlocker quiet(box);
    // A value outside the list shows as a blank box and leaves the material alone. A stage 2 type
    // of 10 fails 10 < 10 and gives -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
  };
  setBox(stage1Type_, m.stage1Type);
  setBox(stage2Type_, m.stage2Type);
  setBox(stage1Texture_, m.stage1Texture);
  setBox(stage2Texture_, m.stage2Texture);
  setBox(displaceMap_, m.displaceMap);
}

}  // namespace wf::app
