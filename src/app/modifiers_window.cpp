/*
 * Builds the controls for the selected object's modifiers, turns user actions into changes of the
 * scene tables and shows the result. Data runs in a circle: a control calls edit(), which hands
 * the change to Document::apply(), and the document's changed signal leads back to refresh(),
 * which rewrites the fields and the log. Choosing another entry goes through choose() instead. The
 * window keeps no copy of the list or of the current entry; its own state is the menu page.
 */
#include "app/modifiers_window.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/control_ids.h"
#include "app/document.h"
#include "app/selected_targets.h"
#include "app/step_spin_box.h"
#include "app/tool_button.h"
#include "geometry/modifier_editing.h"
#include "geometry/modifiers.h"

namespace wf::app {

namespace {

// A kind outside the table gives "?" instead of a read past its end. The length is passed along
// because a string_view need not end in a zero byte.
QString kindText(int kind) {
  const std::string_view t = kind >= 0 && kind < kModifierKindCount ? kModifierKinds[kind].listText
                                                                    : std::string_view("?");
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QLineEdit* readOnlyField(int id) {
  auto* f = new QLineEdit;
  f->setObjectName(controlName(id));
  f->setReadOnly(true);
  f->setAlignment(Qt::AlignCenter);
  f->setFixedWidth(30);
  return f;
}

}  // namespace

// The controls are built before the changed signal is connected and before the first refresh(),
// because refresh() uses their pointers without a check and they hold no value until assigned
// here.
ModifiersWindow::ModifiersWindow(Document& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* nav = new QHBoxLayout;
  nav->setSpacing(2);
  index_ = readOnlyField(control::modifiers::kIndex);
  count_ = readOnlyField(control::modifiers::kCount);
  count_->setToolTip(QStringLiteral("How many modifiers the object has"));
  auto* previous = toolButton(QStringLiteral("<"), controlName(control::modifiers::kPrevious),
                              QStringLiteral("Previous modifier"));
  auto* next = toolButton(QStringLiteral(">"), controlName(control::modifiers::kNext),
                          QStringLiteral("Next modifier"));
  auto* last = toolButton(QStringLiteral(">|"), controlName(control::modifiers::kLast),
                          QStringLiteral("jump to last modifer"));
  for (QPushButton* b : {previous, next, last}) b->setFixedWidth(26);
  nav->addWidget(new QLabel(QStringLiteral("\u2116")));
  nav->addWidget(index_);
  nav->addWidget(previous);
  nav->addWidget(next);
  nav->addWidget(last);
  nav->addWidget(count_);
  nav->addStretch();
  layout->addLayout(nav);
  connect(previous, &QPushButton::clicked, this, &ModifiersWindow::choosePrevious);
  connect(next, &QPushButton::clicked, this, &ModifiersWindow::chooseNext);
  connect(last, &QPushButton::clicked, this, [this] {
    const Scene& s = document_.workspace().scenes.current();
    // An empty list gives -1 here, which choose() turns away.
    choose(s.modifiers[s.currentObject].count - 1);
  });

  kind_ = new QComboBox;
  kind_->setObjectName(controlName(control::modifiers::kKind));
  kind_->setToolTip(QStringLiteral("What the modifier does"));
  // Items are added in kind order, so the row in the box is the kind number itself. The slot below
  // and refreshFields() both count on that.
  for (int k = 0; k < kModifierKindCount; ++k) kind_->addItem(kindText(k));
  layout->addWidget(kind_);
  // QComboBox sends activated for a choice by the user, not for setCurrentIndex(), so showing
  // another entry does not write its kind back.
  connect(kind_, &QComboBox::activated, this, [this](int kind) {
    edit(kModifiersChanged, [kind](SceneTables& t) { setModifierKind(t, kind); });
  });

  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  // The wheel reaches ±32,000 in every field but p1's; what is stored is narrower.
  const FieldRange wheel{-32000, 32000};
  x_ = new StepSpinBox(control::modifiers::kX, {-kCentreLimit, kCentreLimit}, wheel);
  y_ = new StepSpinBox(control::modifiers::kY, {-kCentreLimit, kCentreLimit}, wheel);
  z_ = new StepSpinBox(control::modifiers::kZ, {-kCentreLimit, kCentreLimit}, wheel);
  const char* axes[] = {"x", "y", "z"};
  StepSpinBox* centre[] = {x_, y_, z_};
  for (int a = 0; a < 3; ++a) {
    centre[a]->setToolTip(
        QStringLiteral("Centre %1, from the object").arg(QString::fromLatin1(axes[a])));
    grid->addWidget(new QLabel(QString::fromLatin1(axes[a])), a, 0);
    grid->addWidget(centre[a], a, 1);
  }
  // The rows follow ModifierPage from kForm on, so row p stands for page p + 1: row 2, "T", gives
  // 3, which is kTexture. The letters in setPage() keep the same order.
  const struct {
    int id;
    const char* text;
    const char* tip;
  } pages[] = {{control::modifiers::kFormPage, "F", "form"},
               {control::modifiers::kSelectionPage, "S", "selection"},
               {control::modifiers::kTexturePage, "T", "texture"},
               {control::modifiers::kAnimationPage, "A", "animation"}};
  auto* pageColumn = new QGridLayout;
  pageColumn->setSpacing(1);
  for (int p = 0; p < 4; ++p) {
    pages_[p] = toolButton(QString::fromLatin1(pages[p].text), controlName(pages[p].id),
                           QString::fromLatin1(pages[p].tip));
    pages_[p]->setFixedWidth(30);
    pageColumn->addWidget(pages_[p], p / 2, p % 2);
    connect(pages_[p], &QPushButton::clicked, this, [this, p] {
      // The page is set first, since popUpKinds() builds its menu from page_.
      setPage(static_cast<ModifierPage>(p + 1), pages_[p]);
      popUpKinds(pages_[p]->mapToGlobal(QPoint(22, -2)));
    });
  }
  grid->addLayout(pageColumn, 0, 2, 2, 2);
  auto* create = toolButton(QStringLiteral("Create"), controlName(control::modifiers::kCreate),
                            QStringLiteral("A copy of the current modifier behind it"));
  auto* remove = toolButton(QStringLiteral("Delete"), controlName(control::modifiers::kDelete),
                            QStringLiteral("Deletes the current modifier"));
  auto* up = toolButton(QStringLiteral("up"), controlName(control::modifiers::kUp),
                        QStringLiteral("The current modifier works one place later"));
  auto* down = toolButton(QStringLiteral("down"), controlName(control::modifiers::kDown),
                          QStringLiteral("The current modifier works one place earlier"));
  grid->addWidget(create, 2, 2);
  grid->addWidget(remove, 2, 3);
  grid->addWidget(up, 3, 2);
  grid->addWidget(down, 3, 3);
  const Changes listEdit = kModifiersChanged | kSelectionChanged;
  connect(create, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { insertModifier(t); }); });
  connect(remove, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { deleteModifier(t); }); });
  connect(up, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { moveModifierUp(t); }); });
  connect(down, &QPushButton::clicked, this,
          [this, listEdit] { edit(listEdit, [](SceneTables& t) { moveModifierDown(t); }); });

  p1_ = new StepSpinBox(control::modifiers::kP1, {kP1Min, kP1Max});
  p2_ = new StepSpinBox(control::modifiers::kP2, {-kP2Limit, kP2Limit}, wheel);
  p1Label_ = new QLabel(QStringLiteral("p1"));
  p1Label_->setObjectName(controlName(control::modifiers::kP1Label));
  p2Label_ = new QLabel(QStringLiteral("p2"));
  p2Label_->setObjectName(controlName(control::modifiers::kP2Label));
  const struct {
    QLabel* label;
    StepSpinBox* field;
    int minusId, plusId, param;
  } params[] = {{p1Label_, p1_, control::modifiers::kP1Less, control::modifiers::kP1More, 1},
                {p2Label_, p2_, control::modifiers::kP2Less, control::modifiers::kP2More, 2}};
  int row = 4;
  for (const auto& p : params) {
    auto* minus =
        toolButton(QStringLiteral("-"), controlName(p.minusId), QStringLiteral("One less"));
    auto* plus = toolButton(QStringLiteral("+"), controlName(p.plusId), QStringLiteral("One more"));
    for (QPushButton* b : {minus, plus}) b->setFixedWidth(22);
    grid->addWidget(p.label, row, 0);
    grid->addWidget(p.field, row, 1);
    grid->addWidget(minus, row, 2);
    grid->addWidget(plus, row, 3);
    ++row;
    // The buttons change the stored parameter, not the spin box beside them; the box catches up in
    // refreshFields().
    connect(minus, &QPushButton::clicked, this, [this, param = p.param] {
      edit(kModifiersChanged, [param](SceneTables& t) { stepModifierParameter(t, param, -1); });
    });
    connect(plus, &QPushButton::clicked, this, [this, param = p.param] {
      edit(kModifiersChanged, [param](SceneTables& t) { stepModifierParameter(t, param, 1); });
    });
  }
  layout->addLayout(grid);
  // A field typed or stepped stores its own value only: the others may show values that no
  // field could type, and those stay as they are.
  const std::pair<StepSpinBox*, ModifierField> fields[] = {{p1_, ModifierField::kP1},
                                                           {p2_, ModifierField::kP2},
                                                           {x_, ModifierField::kX},
                                                           {y_, ModifierField::kY},
                                                           {z_, ModifierField::kZ}};
  for (const auto& [f, field] : fields) {
    // The slot outlives the loop and its array, so it takes copies. They are init-captures because
    // C++17 does not let a lambda capture a structured binding by name.
    connect(f, &QSpinBox::valueChanged, this, [this, f = f, field = field](int typed) {
      const std::optional<int> value = f->valueToStore(typed);
      if (!value) return;
      // The target names this field of the selected entry, so steps in a row join into one step of
      // undo. The change refers to the local value, so it has to run before edit() returns.
      edit(
          kModifiersChanged, [&](SceneTables& t) { storeModifierField(t, field, *value); },
          selectedModifierField(document_.workspace(), field));
    });
  }

  layout->addWidget(new QLabel(QStringLiteral("Log:")));
  log_ = new QListWidget;
  log_->setObjectName(controlName(control::modifiers::kLog));
  log_->setToolTip(QStringLiteral("The modifiers, the last on top; they work from the bottom up"));
  layout->addWidget(log_, 1);
  // Row 0 is the last entry: with 5 modifiers, row 1 is entry 5 - 1 - 1 = 3. Qt reports row -1
  // when no row is current, and that is no choice.
  connect(log_, &QListWidget::currentRowChanged, this, [this](int row) {
    const Scene& s = document_.workspace().scenes.current();
    if (row >= 0) choose(s.modifiers[s.currentObject].count - row - 1);
  });

  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & (kScenesChanged | kObjectsChanged | kModifiersChanged | kSelectionChanged)) {
      refresh();
    }
  });
  // Setting an unused entry is not an edit.
  document_.derive([](Workspace& ws) { prepareFirstModifier(ws.scenes); });
  refresh();
}

// The lambda given to apply() holds a reference to `change`, so apply() has to run it before
// returning and must not keep it.
void ModifiersWindow::edit(Changes changes, const std::function<void(SceneTables&)>& change,
                           EditTarget target) {
  // The window follows from the document's change signal, as for every other edit.
  document_.apply(
      changes,
      [&](Workspace& ws) {
        // The current entry is one of the list's, as the window shows it.
        clampCurrentModifier(ws.scenes);
        // The clamp comes first within the same apply(), so the change meets the entry on show.
        // With 3 modifiers and a current number of 5, refreshFields() shows entry 2, and entry 2
        // is what must change.
        change(ws.scenes);
      },
      target);
}

// Checks the bounds for its callers: "<" on entry 0 asks for -1, ">" on the last of 3 asks for 3,
// and both leave the selection as it is. The window refreshes itself here rather than rely on a
// signal.
void ModifiersWindow::choose(int modifier) {
  const Scene& s = document_.workspace().scenes.current();
  if (modifier < 0 || modifier >= s.modifiers[s.currentObject].count) return;
  document_.selectModifier(modifier);
  refresh();
}

void ModifiersWindow::choosePrevious() {
  choose(document_.workspace().scenes.currentModifier - 1);
}

void ModifiersWindow::chooseNext() {
  choose(document_.workspace().scenes.currentModifier + 1);
}

// Each label is written anew from its plain letter, so the bullets of the button pressed before go
// away without a search for it.
void ModifiersWindow::setPage(ModifierPage page, QPushButton* pressed) {
  page_ = page;
  const char* plain[] = {"F", "S", "T", "A"};
  for (int p = 0; p < 4; ++p) {
    const QString t = QString::fromLatin1(plain[p]);
    pages_[p]->setText(pages_[p] == pressed ? QStringLiteral("\u2022%1\u2022").arg(t) : t);
  }
}

// QMenu::popup() returns at once while the menu is still open, so the callbacks run after this
// function has ended. That is why they capture the window and no local variables.
QMenu* ModifiersWindow::popUpKinds(const QPoint& at) {
  const auto setKind = [this](int kind) {
    edit(kModifiersChanged, [kind](SceneTables& t) { setModifierKind(t, kind); });
  };
  // The switch lasts: page_ stays kWhole for later right clicks until a page button is pressed.
  const auto whole = [this] {
    page_ = ModifierPage::kWhole;
    popUpKinds(mapToGlobal(QPoint(5, 5)));
  };
  QMenu* menu = buildModifierMenu(page_, setKind, whole, this);
  menu->popup(at);
  return menu;
}

// The whole menu opens just inside the window's top left corner, a single page at the pointer.
void ModifiersWindow::contextMenuEvent(QContextMenuEvent* event) {
  popUpKinds(page_ == ModifierPage::kWhole ? mapToGlobal(QPoint(5, 5)) : event->globalPos());
}

void ModifiersWindow::refreshFields() {
  const SceneTables& t = document_.workspace().scenes;
  const Scene& s = t.current();
  const ModifierList& list = s.modifiers[s.currentObject];
  // Gives the entry to show, or a negative number for none: current 5 in a list of 3 gives 2, and
  // an empty list gives -1. The stored number is not corrected here.
  const int h = std::min(t.currentModifier, list.count - 1);
  if (h >= 0) {
    const Modifier& m = list.entries[h];
    const QSignalBlocker quiet(kind_);
    // A kind beyond the table leaves the box blank, while the labels below fall back to those of
    // kind 0.
    kind_->setCurrentIndex(m.kind < kModifierKindCount ? m.kind : -1);
    const int values[] = {m.p1, m.p2, m.x, m.y, m.z};
    StepSpinBox* fields[] = {p1_, p2_, x_, y_, z_};
    for (int i = 0; i < 5; ++i) fields[i]->showStored(values[i]);
    const ModifierKindInfo& info = kModifierKinds[m.kind < kModifierKindCount ? m.kind : 0];
    p1Label_->setText(QString::fromLatin1(info.p1Label.data(), info.p1Label.size()));
    p2Label_->setText(QString::fromLatin1(info.p2Label.data(), info.p2Label.size()));
  } else {
    // An object without modifiers shows an empty entry, not the last object's.
    const QSignalBlocker quiet(kind_);
    kind_->setCurrentIndex(-1);
    for (StepSpinBox* field : {p1_, p2_, x_, y_, z_}) field->showStored(0);
    p1Label_->setText(QStringLiteral("p1"));
    p2Label_->setText(QStringLiteral("p2"));
  }
  // With no entry there is nothing to edit.
  for (QWidget* w : std::initializer_list<QWidget*>{kind_, p1_, p2_, x_, y_, z_}) {
    w->setEnabled(h >= 0);
  }
  // The index counts from 0: on the last of 3 entries the two fields read 2 and 3.
  index_->setText(h >= 0 ? QString::number(h) : QStringLiteral(" "));
  count_->setText(list.count > 0 ? QString::number(list.count) : QStringLiteral(" "));
}

void ModifiersWindow::refresh() {
  refreshFields();
  const SceneTables& t = document_.workspace().scenes;
  const Scene& s = t.current();
  const ModifierList& list = s.modifiers[s.currentObject];
  // Unblocked, clear() and setCurrentRow() would send currentRowChanged, whose slot calls
  // choose(), and that calls refresh() again.
  const QSignalBlocker quiet(log_);
  log_->clear();
  for (int i = list.count - 1; i >= 0; --i) {
    log_->addItem(QStringLiteral("%1 %2").arg(i).arg(kindText(list.entries[i].kind)));
  }
  const int h = std::min(t.currentModifier, list.count - 1);
  // The reverse of the log's slot: entry 3 of 5 is row 5 - 3 - 1 = 1. An empty list gets no
  // current row.
  if (h >= 0) log_->setCurrentRow(list.count - h - 1);
}

}  // namespace wf::app
