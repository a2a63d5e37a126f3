#include "app/texture_editor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "app/document.h"
#include "app/hidden_rows.h"
#include "app/operation_help.h"
#include "app/tool_button.h"
#include "app/user_dialogs.h"
#include "texgen/executor.h"
#include "workspace/texture_slot_editing.h"

namespace wf::app {

namespace {

// Control ids of the parameter rows, row 1 first.
constexpr std::array<int, 7> kLabelIds = {1047, 1048, 1049, 1050, 1051, 1053, 1055};
constexpr std::array<int, 7> kSliderIds = {1044, 1026, 1029, 1041, 1042, 1043, 1054};
constexpr std::array<int, 7> kFieldIds = {1045, 1046, 1006, 1007, 1008, 1009, 1010};
constexpr std::array<int, 7> kMinusIds = {1058, 1062, 1064, 1066, 1068, 1070, 1072};
constexpr std::array<int, 7> kPlusIds = {1061, 1063, 1065, 1067, 1069, 1071, 1073};

constexpr int kSizes[] = {32, 64, 128, 256, 512, 1024};
// The tabs and the group header each one scrolls to.
constexpr int kTabHeaders[] = {kOpGroupGenerators, kOpGroupGeometry, kOpGroupFilters,
                               kOpGroupColor};

// Marked operations stand out in the list with a bullet: the ones reached for most.
bool marked(int operation) {
  switch (operation) {
    case kOpBlur:
    case kOpPShift:
    case kOpMedian:
    case kOpMixer:
    case kOpCopyBlueToAlfa:
    case kOpRotorZoom:
    case kOpClear:
    case kOpTwirl:
      return true;
    default:
      return false;
  }
}

QString operationEntry(int operation) {
  const QString name = QString::fromLatin1(kFactoryOperations[operation].name);
  if (isGroupHeader(operation)) return name;
  return (marked(operation) ? QStringLiteral("\u2022 ") : QStringLiteral("  ")) + name;
}

QString operationTip(int operation) {
  const TextureOperation& op = kFactoryOperations[operation];
  QString tip = QString::fromLatin1(kOperationHelp[operation].text);
  if (op.paramCount > 0) {
    QStringList labels;
    for (int j = 0; j < op.paramCount; ++j) labels << QString::fromLatin1(op.labels[j]);
    tip += QStringLiteral("\nParameters: ") + labels.join(QStringLiteral(", "));
  }
  return tip;
}

int paramCount(int operation) {
  return operation >= 0 && operation < kExecutableOperationCount
             ? kFactoryOperations[operation].paramCount
             : 0;
}

}  // namespace

TextureEditor::TextureEditor(Document& document, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(buildHeader());

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  operations_ = new QListWidget;
  operations_->setObjectName(controlName(1039));
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    auto* item = new QListWidgetItem(operationEntry(op), operations_);
    item->setToolTip(operationTip(op));
    if (isGroupHeader(op)) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
  }
  left->addWidget(operations_, 1);
  // The four tabs under the list, in two rows: a narrow window shows every name whole.
  auto* tabBox = new QWidget;
  tabBox->setObjectName(controlName(1077));
  auto* tabGrid = new QGridLayout(tabBox);
  tabGrid->setContentsMargins(0, 0, 0, 0);
  tabGrid->setSpacing(1);
  tabs_ = new QButtonGroup(this);
  const char* tabNames[] = {"Generators", "Geometry", "Filters", "Color"};
  for (int t = 0; t < 4; ++t) {
    auto* tab = new QToolButton;
    tab->setText(QString::fromLatin1(tabNames[t]));
    tab->setObjectName(QStringLiteral("tab%1").arg(t));
    tab->setCheckable(true);
    tab->setAutoRaise(true);
    tab->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->setToolTip(
        QStringLiteral("Scrolls the list to the %1").arg(QString::fromLatin1(tabNames[t])));
    tabs_->addButton(tab, t);
    tabGrid->addWidget(tab, t / 2, t % 2);
  }
  tabs_->button(0)->setChecked(true);
  left->addWidget(tabBox);
  body->addLayout(left, 5);

  auto* right = new QVBoxLayout;
  right->addWidget(buildParameters());
  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  prerender_ = toolButton(QStringLiteral("prerender"), controlName(1197),
                          QStringLiteral("Shows the whole texture with the change, staying on it"));
  ok_ = toolButton(QStringLiteral("OK"), controlName(1035),
                   QStringLiteral("Adds the previewed operation as the newest command"));
  change_ = toolButton(QStringLiteral("Change"), controlName(1037),
                       QStringLiteral("Edits the selected command: OK puts it back"));
  insert_ = toolButton(QStringLiteral("Insert"), controlName(1040),
                       QStringLiteral("Puts an empty command before the selected one"));
  delete_ = toolButton(QStringLiteral("Delete"), controlName(1031),
                       QStringLiteral("Removes the selected command"));
  clearAll_ = toolButton(QStringLiteral("Clear All"), controlName(1032),
                         QStringLiteral("Removes every command of this texture"));
  buttons->addWidget(prerender_, 0, 0);
  buttons->addWidget(ok_, 0, 1);
  buttons->addWidget(change_, 1, 0);
  buttons->addWidget(insert_, 1, 1);
  buttons->addWidget(delete_, 2, 0);
  buttons->addWidget(clearAll_, 2, 1);
  right->addLayout(buttons);
  commands_ = new QListWidget;
  commands_->setObjectName(controlName(1038));
  commands_->setToolTip(
      QStringLiteral("The commands, newest on top: a click shows its stage, a double click "
                     "changes it"));
  right->addWidget(commands_, 1);
  body->addLayout(right, 7);
  layout->addLayout(body, 1);

  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(16);
  connect(&previewTimer_, &QTimer::timeout, this, [this] {
    // A long list runs with its progress shown: the preview comes once it is done.
    if (document_.editing()) return previewTimer_.start();
    sliderMoved();
  });

  connect(tabs_, &QButtonGroup::idClicked, this, [this](int tab) {
    if (tab == lastTab_ || tab < 0) return;
    lastTab_ = tab;
    // The last entry first, so the header scrolls to the top of the list.
    operations_->scrollToItem(operations_->item(kExecutableOperationCount - 1));
    operations_->scrollToItem(operations_->item(kTabHeaders[tab]),
                              QAbstractItemView::PositionAtTop);
  });
  // A row chosen by the mouse or the arrow keys is shown at once; a click on the row already
  // chosen shows it again (for the operations: with its defaults).
  const auto followList = [this](QListWidget* list, const std::function<void(int row)>& show) {
    connect(list, &QListWidget::currentRowChanged, this, [this, show](int row) {
      clickFollowsRowChange_ = QApplication::mouseButtons() != Qt::NoButton;
      if (row >= 0) show(row);
    });
    connect(list, &QListWidget::itemClicked, this, [this, list, show](QListWidgetItem* item) {
      if (!std::exchange(clickFollowsRowChange_, false)) show(list->row(item));
    });
  };
  followList(operations_, [this](int row) { pickOperation(row); });
  followList(commands_, [this](int) { showCommandStage(); });
  connect(operations_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    pickOperation(operations_->row(item));
    if (!changingCommand()) pressOk();
  });
  connect(commands_, &QListWidget::itemDoubleClicked, this, [this] {
    if (!changingCommand()) changeSelected();
  });
  connect(prerender_, &QPushButton::clicked, this, &TextureEditor::prerender);
  connect(ok_, &QPushButton::clicked, this, &TextureEditor::pressOk);
  connect(change_, &QPushButton::clicked, this, &TextureEditor::changeSelected);
  connect(insert_, &QPushButton::clicked, this, &TextureEditor::insertSelected);
  connect(delete_, &QPushButton::clicked, this, &TextureEditor::deleteSelected);
  connect(clearAll_, &QPushButton::clicked, this, &TextureEditor::clearAll);

  connect(&document_, &Document::changed, this, &TextureEditor::refresh);
  connect(&document_, &Document::workspaceReplaced, this, [this] { refresh(kEverythingChanged); });
  hideRows();
  refresh(kEverythingChanged);
}

QWidget* TextureEditor::buildHeader() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  previous_ =
      toolButton(QStringLiteral("<"), controlName(1033), QStringLiteral("Previous texture slot"));
  next_ = toolButton(QStringLiteral(">"), controlName(1034), QStringLiteral("Next texture slot"));
  for (QPushButton* b : {previous_, next_}) b->setFixedWidth(18);
  index_ = new QLineEdit;
  index_->setObjectName(controlName(1000));
  index_->setReadOnly(true);
  index_->setAlignment(Qt::AlignCenter);
  index_->setFixedWidth(30);
  index_->setToolTip(QStringLiteral("The texture slot being edited"));
  name_ = new QLineEdit;
  name_->setObjectName(controlName(1199));
  name_->setMaxLength(98);
  name_->setToolTip(QStringLiteral("The texture's name, shown in the lists of the other windows"));
  defaults_ = toolButton(QStringLiteral("defP"), controlName(1027),
                         QStringLiteral("Gives the selected operation its factory parameters"));
  defaults_->setFixedWidth(36);
  auto* slotRow = new QHBoxLayout;
  slotRow->setSpacing(2);
  slotRow->addWidget(new QLabel(QStringLiteral("N")));
  slotRow->addWidget(previous_);
  slotRow->addWidget(index_);
  slotRow->addWidget(next_);
  slotRow->addWidget(new QLabel(QStringLiteral("Name")));
  slotRow->addWidget(name_, 1);
  slotRow->addWidget(defaults_);
  grid->addLayout(slotRow, 0, 0, 1, 4);

  kind_ = new QComboBox;
  kind_->setObjectName(controlName(1002));
  kind_->addItems(
      {QStringLiteral("normal"), QStringLiteral("render-target"), QStringLiteral("dmap")});
  kind_->setToolTip(
      QStringLiteral("normal: made from the commands; render-target: the 3D "
                     "picture is drawn into it; dmap: a displacement map"));
  size_ = new QComboBox;
  size_->setObjectName(controlName(1001));
  for (int s : kSizes) size_->addItem(QString::number(s));
  size_->setToolTip(QStringLiteral("Edge length in pixels"));
  function_ = new QLabel;
  function_->setObjectName(controlName(1052));
  QFont bold = function_->font();
  bold.setBold(true);
  function_->setFont(bold);
  grid->addWidget(new QLabel(QStringLiteral("Type")), 1, 0);
  grid->addWidget(kind_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("function")), 1, 2);
  grid->addWidget(function_, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Size")), 2, 0);
  grid->addWidget(size_, 2, 1);
  grid->setColumnStretch(3, 1);

  connect(previous_, &QPushButton::clicked, this,
          [this] { goToSlot(workspace().textures.store.working.currentSlot - 1); });
  connect(next_, &QPushButton::clicked, this,
          [this] { goToSlot(workspace().textures.store.working.currentSlot + 1); });
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Names are single-byte text, as the lists show them and packs hold them.
    const QByteArray name = text.toLatin1();
    edit(
        kTextureChanged,
        [&](Workspace& ws) { ws.textures.store.currentSlot().setName(name.toStdString()); },
        textureName(workspace().textures.store.working.currentSlot));
  });
  connect(defaults_, &QPushButton::clicked, this, [this] {
    const int op = selectedOperation();
    if (op < 0 || isGroupHeader(op)) return;
    edit(kPreviewChanged, [op](Workspace& ws) { ws.textures.store.defaults.restoreFactory(op); });
    showOnRows(op, workspace().textures.store.defaults.defaults(op));
  });
  connect(kind_, &QComboBox::activated, this, &TextureEditor::changeKind);
  connect(size_, &QComboBox::activated, this, &TextureEditor::changeSize);
  return box;
}

QWidget* TextureEditor::buildParameters() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(2);
  for (int j = 0; j < 7; ++j) {
    ParameterRow& row = rows_[j];
    row.label = new QLabel(QStringLiteral("param%1").arg(j + 1));
    row.label->setObjectName(controlName(kLabelIds[j]));
    row.slider = new QSlider(Qt::Horizontal);
    row.slider->setObjectName(controlName(kSliderIds[j]));
    row.slider->setRange(0, 255);
    row.field = new QLineEdit(QStringLiteral("0"));
    row.field->setObjectName(controlName(kFieldIds[j]));
    row.field->setReadOnly(true);
    row.field->setFixedWidth(34);
    row.minus = toolButton(QStringLiteral("-"), controlName(kMinusIds[j]),
                           QStringLiteral("One less, this preview only"));
    row.plus = toolButton(QStringLiteral("+"), controlName(kPlusIds[j]),
                          QStringLiteral("One more, this preview only"));
    for (QPushButton* b : {row.minus, row.plus}) b->setFixedWidth(20);
    keepPlaceWhenHidden({row.label, row.slider, row.field, row.minus, row.plus});
    grid->addWidget(row.label, 2 * j, 0, 1, 4);
    grid->addWidget(row.slider, 2 * j + 1, 0);
    grid->addWidget(row.field, 2 * j + 1, 1);
    grid->addWidget(row.minus, 2 * j + 1, 2);
    grid->addWidget(row.plus, 2 * j + 1, 3);
    connect(row.slider, &QSlider::valueChanged, this, [this, j](int value) {
      rows_[j].field->setText(QString::number(value));
      // A drag previews at most once a frame: the last position wins.
      if (!previewTimer_.isActive()) previewTimer_.start();
    });
    auto step = [this, j](int by) {
      const int op = selectedOperation();
      if (op < 0 || isGroupHeader(op)) return;
      const int value = std::clamp(rows_[j].slider->value() + by, 0, 255);
      showValue(j, value);
      previewSelected([j, value](TextureStore& store) { store.setRegister(j + 1, value); });
    };
    connect(row.minus, &QPushButton::clicked, this, [step] { step(-1); });
    connect(row.plus, &QPushButton::clicked, this, [step] { step(1); });
  }
  return box;
}

const Workspace& TextureEditor::workspace() const {
  return document_.workspace();
}

bool TextureEditor::changingCommand() const {
  return workspace().textures.store.changingCommand();
}

int TextureEditor::selectedOperation() const {
  return operations_->currentRow();
}

void TextureEditor::edit(Changes changes, const std::function<void(Workspace&)>& change,
                         EditTarget target) {
  // The window follows from the document's change signal, as for every other edit.
  document_.apply(changes, change, target);
}

EditTarget TextureEditor::changeTarget() const {
  if (!changingCommand()) return {};
  // While a command is changed, the working count is that command's number.
  const TextureWorkingValues& working = workspace().textures.store.working;
  return textureChange(working.currentSlot, working.commandCount);
}

void TextureEditor::editWithProgress(Changes changes, const std::function<void(Workspace&)>& change,
                                     EditTarget target) {
  std::unique_ptr<QProgressDialog> progress;
  QElapsedTimer started;
  started.start();
  Workspace& ws = document_.frameWorkspace();
  // Frames keep painting between commands; live regeneration of other slots would switch the
  // current slot under the list being run, so it waits.
  const bool live = ws.textures.liveMode;
  ws.textures.liveMode = false;
  ws.textures.progress = [&](int done, int total) {
    if (!progress && started.elapsed() > 100 && done < total) {
      progress = std::make_unique<QProgressDialog>(QStringLiteral("Generating the texture\u2026"),
                                                   QString(), 0, total, this);
      progress->setWindowModality(Qt::ApplicationModal);
      progress->setMinimumDuration(0);
    }
    if (progress) {
      progress->setLabelText(
          QStringLiteral("Generating command %1 of %2\u2026").arg(done).arg(total));
      progress->setValue(done);
      // The windows paint and timers fire; nothing the user does reaches them meanwhile, and
      // what a timer would edit waits for this edit to end.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  };
  edit(changes, change, target);
  ws.textures.progress = nullptr;
  ws.textures.liveMode = live;
}

void TextureEditor::showOnRows(int operation, const std::array<int, 7>& values) {
  hideRows();
  if (operation < 0 || operation >= kExecutableOperationCount || isGroupHeader(operation)) return;
  const TextureOperation& op = kFactoryOperations[operation];
  function_->setText(QString::fromLatin1(op.name));
  for (int j = 0; j < op.paramCount; ++j) {
    ParameterRow& row = rows_[j];
    row.label->setText(QString::fromLatin1(op.labels[j]));
    for (QWidget* w :
         std::initializer_list<QWidget*>{row.label, row.slider, row.field, row.minus, row.plus}) {
      w->show();
    }
  }
  previewSelected([&](TextureStore& store) {
    for (int j = 0; j < op.paramCount; ++j) store.setRegister(j + 1, values[j]);
  });
}

void TextureEditor::hideRows() {
  previewTimer_.stop();
  for (ParameterRow& row : rows_) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{row.label, row.slider, row.field, row.minus, row.plus}) {
      w->hide();
    }
  }
  function_->clear();
}

void TextureEditor::refreshRowsFromRegisters() {
  const TextureStore& store = workspace().textures.store;
  for (int j = 0; j < 7; ++j) showValue(j, store.reg(j + 1));
}

void TextureEditor::showValue(int row, int value) {
  const QSignalBlocker quiet(rows_[row].slider);
  rows_[row].slider->setValue(value);
  rows_[row].field->setText(QString::number(value));
}

void TextureEditor::previewSelected(const std::function<void(TextureStore&)>& setUp) {
  const int op = selectedOperation();
  if (op < 0 || isGroupHeader(op)) return;
  // One change: the view and the objects show the new picture once.
  edit(kPreviewChanged, [&](Workspace& ws) {
    if (setUp) setUp(ws.textures.store);
    previewOperation(ws.textures, ws.random, op);
  });
  // Stage references are kept to the stages that exist; the rows show what ran.
  refreshRowsFromRegisters();
}

void TextureEditor::sliderMoved() {
  const int op = selectedOperation();
  if (op < 0 || isGroupHeader(op)) return;
  std::array<int, 7> values{};
  for (int j = 0; j < 7; ++j) values[j] = rows_[j].slider->value();
  // The sliders are the registers, and a moved value is the operation's default from now on.
  previewSelected([&](TextureStore& store) {
    for (int j = 0; j < 7; ++j) store.setRegister(j + 1, values[j]);
    for (int j = 0; j < paramCount(op); ++j) store.defaults.setDefault(op, j, values[j]);
  });
}

void TextureEditor::pickOperation(int operation) {
  if (operation < 0 || operation >= kExecutableOperationCount) return;
  selectOperationEntry(operation);
  showOnRows(operation, workspace().textures.store.defaults.defaults(operation));
}

void TextureEditor::setPosition(int x, int y, bool preview) {
  const int op = selectedOperation();
  if (op < 0 || paramCount(op) < 2) return;
  showValue(0, x);
  showValue(1, y);
  edit(kPreviewChanged, [&](Workspace& ws) {
    TextureStore& store = ws.textures.store;
    store.setRegister(1, x);
    store.setRegister(2, y);
    store.defaults.setDefault(op, 0, x);
    store.defaults.setDefault(op, 1, y);
  });
  // A drag over the view previews at most once a frame, as a slider drag does.
  if (preview && !previewTimer_.isActive()) previewTimer_.start();
}

void TextureEditor::turnParameter(int row, int wheelDelta) {
  const int op = selectedOperation();
  if (op < 0 || isGroupHeader(op) || row < 1 || row > 7) return;
  const int value =
      std::clamp(static_cast<int>(rows_[row - 1].slider->value() + wheelDelta * 0.02), 0, 255);
  showValue(row - 1, value);
  previewSelected([&](TextureStore& store) {
    store.setRegister(row, value);
    if (row <= paramCount(op)) store.defaults.setDefault(op, row - 1, value);
  });
}

void TextureEditor::typeText(QChar character, bool backspace) {
  if (selectedOperation() != kOpDrwTxt) return;
  // The text lives in the entry the command would take: a full list has none left.
  if (workspace().textures.store.working.commandCount >= kCommandEntryCount) {
    return reportRefusal(Result::failure(std::string(kFullListMessage)));
  }
  previewSelected([&](TextureStore& store) {
    TextureCommand& command = store.currentSlot().commands[store.working.commandCount];
    std::string text(command.textView());
    const char c = character.toUpper().toLatin1();
    const bool allowed = c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ',' ||
                         c == '.' || c == '!' || c == '?';
    if (backspace) {
      if (!text.empty()) text.pop_back();
    } else if (allowed && text.size() < kCommandTextCapacity - 1) {
      text.push_back(c);
    }
    command.setText(text);
  });
}

void TextureEditor::pressOk() {
  if (previewTimer_.isActive()) {
    previewTimer_.stop();
    sliderMoved();
  }
  const int op = selectedOperation();
  if (op < 0 && !changingCommand()) return;
  Result result = Result::success();
  // "OK" during a change ends the step that entering the change began.
  editWithProgress(
      kTextureChanged, [&](Workspace& ws) { result = commitCommand(ws.textures, ws.random, op); },
      changeTarget());
  if (!result.ok) return reportRefusal(result);
  if (!changingCommand()) {
    hideRows();
    selectOperationEntry(0);
  }
}

int TextureEditor::selectedCommand() {
  if (commands_->count() == 0) return 0;
  if (commands_->currentRow() < 0) commands_->setCurrentRow(0);
  return workspace().textures.store.listedCommandCount() - 1 - commands_->currentRow();
}

void TextureEditor::changeSelected() {
  if (changingCommand()) return;
  const int k = selectedCommand();
  if (k < 1) return;
  // Entering the change starts the step of undo that "OK" ends.
  edit(
      kTextureChanged, [&](Workspace& ws) { beginChange(ws.textures, ws.random, k); },
      textureChange(workspace().textures.store.working.currentSlot, k));
  const int op = workspace().textures.store.currentSlot().commands[k].operation;
  selectOperationEntry(op);
  hideRows();
  std::array<int, 7> values{};
  const TextureStore& store = workspace().textures.store;
  for (int j = 0; j < 7; ++j) values[j] = store.reg(j + 1);
  showOnRows(op, values);
}

void TextureEditor::prerender() {
  if (!changingCommand()) return;
  const int row = commands_->currentRow();
  pressOk();
  commands_->setCurrentRow(row);
  const int last = workspace().textures.store.working.commandCount;
  changeSelected();
  edit(kPreviewChanged, [last](Workspace& ws) { ws.textures.store.working.shownStage = last; });
}

void TextureEditor::insertSelected() {
  if (changingCommand()) return;
  const int k = selectedCommand();
  if (k < 1) return;
  Result result = Result::success();
  editWithProgress(kTextureChanged,
                   [&](Workspace& ws) { result = insertCommand(ws.textures, ws.random, k); });
  if (!result.ok) return reportRefusal(result);
  hideRows();
  selectOperationEntry(0);
}

void TextureEditor::deleteSelected() {
  if (changingCommand()) return;
  const int k = selectedCommand();
  if (k < 1) return;
  editWithProgress(kTextureChanged,
                   [&](Workspace& ws) { deleteCommand(ws.textures, ws.random, k); });
  hideRows();
  selectOperationEntry(0);
}

void TextureEditor::clearAll() {
  if (changingCommand()) return;
  if (!dialogs_.confirm(QStringLiteral("Attention!!!"), QStringLiteral("Clear texture?"))) return;
  edit(kTextureChanged, [](Workspace& ws) { clearCommands(ws.textures); });
  hideRows();
  selectOperationEntry(0);
}

void TextureEditor::showCommandStage() {
  if (changingCommand()) return;
  const int stage = selectedCommand();
  if (stage < 1) return;
  edit(kPreviewChanged, [stage](Workspace& ws) { ws.textures.store.working.shownStage = stage; });
}

void TextureEditor::finishChange() {
  if (!changingCommand()) return;
  editWithProgress(
      kTextureChanged, [](Workspace& ws) { wf::finishChange(ws.textures, ws.random); },
      changeTarget());
  hideRows();
  selectOperationEntry(0);
}

void TextureEditor::goToSlot(int slot) {
  if (slot < 0 || slot >= kTextureSlotCount ||
      slot == workspace().textures.store.working.currentSlot) {
    return;
  }
  finishChange();
  editWithProgress(kSelectionChanged | kPreviewChanged, [slot](Workspace& ws) {
    TextureStore& store = ws.textures.store;
    if (!store.switchSlot(slot)) return;
    regenerate(ws.textures, ws.random);
    store.working.shownStage = store.working.commandCount;
  });
  hideRows();
  selectOperationEntry(0);
  refreshSlot();
}

void TextureEditor::changeSize(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kSizes))) return;
  finishChange();
  const int size = kSizes[index];
  const int op = selectedOperation();
  if (size != workspace().textures.store.working.size) {
    editWithProgress(kTextureChanged, [size](Workspace& ws) { resizeCurrentTexture(ws, size); });
    const int fits = maxCommandCount(size);
    if (workspace().textures.store.working.commandCount > fits) {
      dialogs_.warn(QStringLiteral("Texture size"),
                    QStringLiteral("At %1 \u00d7 %1 only the first %2 commands fit in the stage "
                                   "store; the others are kept but do not run.")
                        .arg(size)
                        .arg(fits - 1));
    }
  }
  if (op > 0 && !isGroupHeader(op)) pickOperation(op);
}

void TextureEditor::changeKind(int index) {
  finishChange();
  edit(kTextureChanged, [index](Workspace& ws) { setCurrentTextureKind(ws, index); });
}

void TextureEditor::reportRefusal(const Result& result) {
  dialogs_.warn(QStringLiteral("Texture editor"), QString::fromStdString(result.message));
}

void TextureEditor::refresh(Changes changes) {
  if ((changes & (kTextureChanged | kSelectionChanged)) == 0) return;
  refreshSlot();
}

void TextureEditor::refreshSlot() {
  const TextureStore& store = workspace().textures.store;
  const TextureSlot& slot = store.currentSlot();
  index_->setText(QString::number(store.working.currentSlot));
  if (!name_->hasFocus()) name_->setText(QString::fromLatin1(slot.nameView().data()));
  {
    const QSignalBlocker quiet(kind_);
    kind_->setCurrentIndex(std::clamp(slot.kind, 0, 2));
  }
  {
    const QSignalBlocker quiet(size_);
    const auto* found = std::find(std::begin(kSizes), std::end(kSizes), store.working.size);
    size_->setCurrentIndex(
        found == std::end(kSizes) ? -1 : static_cast<int>(found - std::begin(kSizes)));
  }
  refreshCommandList();
  refreshButtons();
}

void TextureEditor::refreshCommandList() {
  const TextureStore& store = workspace().textures.store;
  const int n = store.listedCommandCount();
  const int row = commands_->currentRow();
  const QSignalBlocker quiet(commands_);
  commands_->clear();
  for (int i = n - 1; i >= 1; --i) {
    const int op = store.currentSlot().commands[i].operation;
    const QString name = op >= 0 && op < kOperationTableSize
                             ? QString::fromLatin1(kFactoryOperations[op].name)
                             : QStringLiteral("?");
    commands_->addItem(QString::number(i) + name);
  }
  if (row >= 0 && row < commands_->count()) commands_->setCurrentRow(row);
}

void TextureEditor::refreshButtons() {
  prerender_->setVisible(changingCommand());
  for (QPushButton* b : {change_, insert_, clearAll_, delete_}) b->setEnabled(!changingCommand());
}

void TextureEditor::selectOperationEntry(int operation) {
  const QSignalBlocker quiet(operations_);
  operations_->setCurrentRow(operation);
}

}  // namespace wf::app
