/*
 * Builds the window that edits the current texture slot and passes what the user does in it on to
 * `editing_`. Results come back by two routes: `shownChanged` calls showRows, which fills the
 * operation, its name and the parameter rows, and the document's `changed` signal calls refresh,
 * which fills the header, the command list and the buttons. Both routes block the signals of the
 * lists, sliders and combo boxes they fill, so that showing a state is not taken for a new action
 * by the user. Previews go through a single-shot timer. Runs of a command list go through apply,
 * which can show their progress.
 */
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

#include "app/control_ids.h"
#include "app/document.h"
#include "app/hidden_rows.h"
#include "app/operation_help.h"
#include "app/tool_button.h"
#include "app/user_dialogs.h"

namespace wf::app {

namespace {

// The size box is filled from this array in order, so a box index is an index here: 256 is entry 3
// both when changeSize reads the choice and when refreshSlot looks up the stored size.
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

// The number indexes the factory table directly, so it must be a valid operation. Group headers
// get no prefix; the others get either the bullet or two spaces, which keeps them indented under
// their header.
QString operationEntry(int operation) {
  const QString name = QString::fromLatin1(kFactoryOperations[operation].name);
  if (isGroupHeader(operation)) return name;
  return (marked(operation) ? QStringLiteral("\u2022 ") : QStringLiteral("  ")) + name;
}

// Only the first `paramCount` labels are read, the same ones showRows puts on the visible rows, so
// an operation without parameters gets its help text alone.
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

}  // namespace

// The widgets are made before the signals are connected, and the first fill comes last, because
// showRows and refresh write to controls from the header, the parameter box and both lists.
// Filling the operation list before its handlers exist also keeps the filling from picking an
// operation.
TextureEditor::TextureEditor(Document& document, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(buildHeader());

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  operations_ = new QListWidget;
  operations_->setObjectName(controlName(control::texture::kOperations));
  // One row is added for each operation number, headers included, so a row is the operation's
  // number. pickOperation, showRows and the tabs rely on this; sorting the list or leaving an
  // entry out would make them act on the wrong operation.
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
  tabBox->setObjectName(controlName(control::texture::kTabs));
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
    // The id given here is what `idClicked` delivers, and it indexes `kTabHeaders`, so the tab
    // names must stay in the order of that array.
    tabs_->addButton(tab, t);
    // Two tabs to a row: tab 1 goes to row 0, column 1, and tab 2 to row 1, column 0.
    tabGrid->addWidget(tab, t / 2, t % 2);
  }
  tabs_->button(0)->setChecked(true);
  left->addWidget(tabBox);
  body->addLayout(left, 5);

  auto* right = new QVBoxLayout;
  right->addWidget(buildParameters());
  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  prerender_ = toolButton(QStringLiteral("prerender"), controlName(control::texture::kPrerender),
                          QStringLiteral("Shows the whole texture with the change, staying on it"));
  ok_ = toolButton(QStringLiteral("OK"), controlName(control::texture::kOk),
                   QStringLiteral("Adds the previewed operation as the newest command"));
  change_ = toolButton(QStringLiteral("Change"), controlName(control::texture::kChange),
                       QStringLiteral("Edits the selected command: OK puts it back"));
  insert_ = toolButton(QStringLiteral("Insert"), controlName(control::texture::kInsert),
                       QStringLiteral("Puts an empty command before the selected one"));
  delete_ = toolButton(QStringLiteral("Delete"), controlName(control::texture::kDelete),
                       QStringLiteral("Removes the selected command"));
  clearAll_ = toolButton(QStringLiteral("Clear All"), controlName(control::texture::kClearAll),
                         QStringLiteral("Removes every command of this texture"));
  buttons->addWidget(prerender_, 0, 0);
  buttons->addWidget(ok_, 0, 1);
  buttons->addWidget(change_, 1, 0);
  buttons->addWidget(insert_, 1, 1);
  buttons->addWidget(delete_, 2, 0);
  buttons->addWidget(clearAll_, 2, 1);
  right->addLayout(buttons);
  commands_ = new QListWidget;
  commands_->setObjectName(controlName(control::texture::kCommands));
  commands_->setToolTip(
      QStringLiteral("The commands, newest on top: a click shows its stage, a double click "
                     "changes it"));
  right->addWidget(commands_, 1);
  body->addLayout(right, 7);
  layout->addLayout(body, 1);

  // showRows starts the timer only while it is idle, so a burst of slider moves leads to one
  // preview about 16 ms after the first of them, made with the values held by then. Being
  // single-shot, it stops by itself and is started again only while a preview is still due.
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(16);
  connect(&previewTimer_, &QTimer::timeout, this, [this] {
    editing_.previewIfDue();
    // A long list runs with its progress shown: the preview comes once it is done.
    if (editing_.previewDue()) previewTimer_.start();
  });
  editing_.shownChanged = [this] { showRows(); };

  connect(tabs_, &QButtonGroup::idClicked, this, [this](int tab) {
    // A click on the tab used last does nothing, even when the list has been scrolled away by hand
    // since.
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
    // `show` is captured by copy because followList's own parameter is gone by the time the
    // signals arrive.
    connect(list, &QListWidget::currentRowChanged, this, [this, show](int row) {
      // A mouse press on a new row changes the current row first and sends `itemClicked`
      // afterwards. The flag records that this press has already shown the row, so the click does
      // not show it a second time. A change by the arrow keys finds no button down and leaves the
      // flag false, so a later click on that row does show it again.
      clickFollowsRowChange_ = QApplication::mouseButtons() != Qt::NoButton;
      if (row >= 0) show(row);
    });
    connect(list, &QListWidget::itemClicked, this, [this, list, show](QListWidgetItem* item) {
      // The exchange clears the flag as it reads it, so it silences one click at most; the next
      // click on the same row gets through.
      if (!std::exchange(clickFollowsRowChange_, false)) show(list->row(item));
    });
  };
  followList(operations_, [this](int row) { editing_.pickOperation(row); });
  // The row is ignored because this list runs from newest to oldest; selectedCommand turns the
  // current row into a command number.
  followList(commands_, [this](int) { editing_.showCommandStage(selectedCommand()); });
  // The operation is picked afresh, then OK is pressed to add it. While a command is being
  // changed, the double click only picks, so that the change is not finished before its parameters
  // are set.
  connect(operations_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    editing_.pickOperation(operations_->row(item));
    if (!editing_.changingCommand()) editing_.pressOk();
  });
  connect(commands_, &QListWidget::itemDoubleClicked, this,
          [this] { editing_.changeCommand(selectedCommand()); });
  connect(prerender_, &QPushButton::clicked, this, &TextureEditor::prerender);
  connect(ok_, &QPushButton::clicked, this, [this] { editing_.pressOk(); });
  connect(change_, &QPushButton::clicked, this,
          [this] { editing_.changeCommand(selectedCommand()); });
  connect(insert_, &QPushButton::clicked, this,
          [this] { editing_.insertCommand(selectedCommand()); });
  connect(delete_, &QPushButton::clicked, this,
          [this] { editing_.deleteCommand(selectedCommand()); });
  connect(clearAll_, &QPushButton::clicked, this, &TextureEditor::clearAll);

  connect(&document_, &Document::changed, this, &TextureEditor::refresh);
  showRows();
  refresh(kEverythingChanged);
}

QWidget* TextureEditor::buildHeader() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  previous_ = toolButton(QStringLiteral("<"), controlName(control::texture::kPrevious),
                         QStringLiteral("Previous texture slot"));
  next_ = toolButton(QStringLiteral(">"), controlName(control::texture::kNext),
                     QStringLiteral("Next texture slot"));
  for (QPushButton* b : {previous_, next_}) b->setFixedWidth(18);
  index_ = new QLineEdit;
  index_->setObjectName(controlName(control::texture::kIndex));
  index_->setReadOnly(true);
  index_->setAlignment(Qt::AlignCenter);
  index_->setFixedWidth(30);
  index_->setToolTip(QStringLiteral("The texture slot being edited"));
  name_ = new QLineEdit;
  name_->setObjectName(controlName(control::texture::kName));
  name_->setMaxLength(98);
  name_->setToolTip(QStringLiteral("The texture's name, shown in the lists of the other windows"));
  defaults_ = toolButton(QStringLiteral("defP"), controlName(control::texture::kDefaults),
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
  kind_->setObjectName(controlName(control::texture::kKind));
  // The position in this box is the kind itself: changeKind gets the index as it is, and
  // refreshSlot shows the slot's kind as an index. The order of the entries must therefore not
  // change.
  kind_->addItems(
      {QStringLiteral("normal"), QStringLiteral("render-target"), QStringLiteral("dmap")});
  kind_->setToolTip(
      QStringLiteral("normal: made from the commands; render-target: the 3D "
                     "picture is drawn into it; dmap: a displacement map"));
  size_ = new QComboBox;
  size_->setObjectName(controlName(control::texture::kSize));
  for (int s : kSizes) size_->addItem(QString::number(s));
  size_->setToolTip(QStringLiteral("Edge length in pixels"));
  function_ = new QLabel;
  function_->setObjectName(controlName(control::texture::kFunction));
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
          [this] { editing_.goToSlot(workspace().textures.store.working.currentSlot - 1); });
  connect(next_, &QPushButton::clicked, this,
          [this] { editing_.goToSlot(workspace().textures.store.working.currentSlot + 1); });
  // `textEdited` comes from the user's typing only, unlike `textChanged`, so the `setText` in
  // refreshSlot does not rename the slot it is showing.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Names are single-byte text, as the lists show them and packs hold them.
    editing_.rename(text.toLatin1().toStdString());
  });
  connect(defaults_, &QPushButton::clicked, this, [this] { editing_.restoreDefaults(); });
  // `activated` is sent when the user chooses an entry, even the one already shown, and not when
  // the index is set from code.
  connect(kind_, &QComboBox::activated, this, [this](int kind) { editing_.changeKind(kind); });
  connect(size_, &QComboBox::activated, this, &TextureEditor::changeSize);
  return box;
}

// Each parameter takes two grid rows, its label across all four columns and its controls below:
// parameter index 2 has its label in grid row 4 and its slider, field and buttons in row 5. The
// value field is read-only, so values are changed by the slider or the two buttons.
QWidget* TextureEditor::buildParameters() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(2);
  for (int j = 0; j < 7; ++j) {
    ParameterRow& row = rows_[j];
    row.label = new QLabel(QStringLiteral("param%1").arg(j + 1));
    row.label->setObjectName(controlName(control::texture::kRowLabels[j]));
    row.slider = new QSlider(Qt::Horizontal);
    row.slider->setObjectName(controlName(control::texture::kRowSliders[j]));
    row.slider->setRange(0, 255);
    row.field = new QLineEdit(QStringLiteral("0"));
    row.field->setObjectName(controlName(control::texture::kRowFields[j]));
    row.field->setReadOnly(true);
    row.field->setFixedWidth(34);
    row.minus = toolButton(QStringLiteral("-"), controlName(control::texture::kRowLess[j]),
                           QStringLiteral("One less, this preview only"));
    row.plus = toolButton(QStringLiteral("+"), controlName(control::texture::kRowMore[j]),
                          QStringLiteral("One more, this preview only"));
    for (QPushButton* b : {row.minus, row.plus}) b->setFixedWidth(20);
    keepPlaceWhenHidden({row.label, row.slider, row.field, row.minus, row.plus});
    grid->addWidget(row.label, 2 * j, 0, 1, 4);
    grid->addWidget(row.slider, 2 * j + 1, 0);
    grid->addWidget(row.field, 2 * j + 1, 1);
    grid->addWidget(row.minus, 2 * j + 1, 2);
    grid->addWidget(row.plus, 2 * j + 1, 3);
    // `valueChanged` also fires when code moves the slider, which is why showRows blocks it. `j`
    // is captured by value, since the loop variable has moved on by the time the handler runs.
    connect(row.slider, &QSlider::valueChanged, this,
            [this, j](int value) { editing_.moveSlider(j, value); });
    connect(row.minus, &QPushButton::clicked, this, [this, j] { editing_.stepParameter(j, -1); });
    connect(row.plus, &QPushButton::clicked, this, [this, j] { editing_.stepParameter(j, 1); });
  }
  return box;
}

const Workspace& TextureEditor::workspace() const {
  return document_.workspace();
}

// Makes an edit through the document. With `runsList` set, the edit is wrapped so that the texture
// store reports each step to a progress callback. The dialog is owned outside the document's call,
// so it is destroyed only when this method returns, after the edit has ended.
void TextureEditor::apply(Changes changes, const std::function<void(Workspace&)>& change,
                          EditTarget target, bool runsList) {
  // The window follows from the document's change signal, as for every other edit.
  if (!runsList) return document_.apply(changes, change, target);
  std::unique_ptr<QProgressDialog> progress;
  QElapsedTimer started;
  started.start();
  document_.apply(
      changes,
      [&](Workspace& ws) {
        // Frames keep painting between commands; live regeneration of other slots would switch
        // the current slot under the list being run, so it waits.
        const bool live = std::exchange(ws.textures.liveMode, false);
        // The callback refers to `progress` and `started`, which are locals of this method, so it
        // must be taken out of the workspace again before the method returns.
        ws.textures.progress = [&](int done, int total) {
          // A dialog appears only if the run has passed 100 ms and commands remain. With 10
          // commands, a report of 3 done at 40 ms shows nothing, and one of 5 done at 120 ms opens
          // it. A run that passes 100 ms only at its last report opens none, which avoids a dialog
          // that merely flashes.
          if (!progress && started.elapsed() > 100 && done < total) {
            // The null string as button text leaves the dialog without a cancel button, so the run
            // cannot be stopped halfway from here.
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Generating the texture\u2026"), QString(), 0, total, this);
            progress->setWindowModality(Qt::ApplicationModal);
            // The 100 ms wait above has already been made; without this, Qt would add its own
            // delay before showing the dialog.
            progress->setMinimumDuration(0);
          }
          if (progress) {
            progress->setLabelText(
                QStringLiteral("Generating command %1 of %2\u2026").arg(done).arg(total));
            progress->setValue(done);
            // The windows paint and timers fire; nothing the user does reaches them meanwhile,
            // and what a timer would edit waits for this edit to end.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          }
        };
        change(ws);
        ws.textures.progress = nullptr;
        ws.textures.liveMode = live;
      },
      target);
}

bool TextureEditor::editing() const {
  return document_.editing();
}

void TextureEditor::refuse(const Result& why) {
  dialogs_.warn(QStringLiteral("Texture editor"), QString::fromStdString(why.message));
}

// Shows the state held by `editing_`. For an operation with three parameters, rows 0 to 2 are
// visible and rows 3 to 6 hidden; with no operation chosen, all seven are hidden and the name is
// empty. Hidden rows still receive their values but keep their old label text.
void TextureEditor::showRows() {
  const int op = editing_.operation();
  {
    // Without the blocker, `currentRowChanged` would pick the operation again as if the user had
    // chosen it, while its state is only being shown.
    const QSignalBlocker quiet(operations_);
    operations_->setCurrentRow(op);
  }
  const int shown = editing_.operationChosen() ? kFactoryOperations[op].paramCount : 0;
  function_->setText(editing_.operationChosen() ? QString::fromLatin1(kFactoryOperations[op].name)
                                                : QString());
  for (int j = 0; j < 7; ++j) {
    ParameterRow& row = rows_[j];
    if (j < shown) row.label->setText(QString::fromLatin1(kFactoryOperations[op].labels[j]));
    for (QWidget* w :
         std::initializer_list<QWidget*>{row.label, row.slider, row.field, row.minus, row.plus}) {
      w->setVisible(j < shown);
    }
    // Unblocked, setting the slider would come back through moveSlider as a drag.
    const QSignalBlocker quiet(row.slider);
    row.slider->setValue(editing_.values()[j]);
    row.field->setText(QString::number(editing_.values()[j]));
  }
  // A drag previews at most once a frame: the last position wins.
  if (editing_.previewDue() && !previewTimer_.isActive()) previewTimer_.start();
}

// Gives the number of the command the list's current row stands for, or 0 when the list is empty.
// It is not a plain query: with no row chosen it selects the newest command.
int TextureEditor::selectedCommand() {
  if (commands_->count() == 0) return 0;
  // This sends `currentRowChanged`, whose handler shows the command's stage and calls this method
  // again. That inner call finds row 0 already current and goes straight to the return.
  if (commands_->currentRow() < 0) commands_->setCurrentRow(0);
  // The list is upside down and leaves out entry 0. With a listed count of 5 it holds commands 4
  // to 1, so row 0 gives 4 and row 3 gives 1.
  return workspace().textures.store.listedCommandCount() - 1 - commands_->currentRow();
}

void TextureEditor::prerender() {
  // The row is read before the run and set again after it, so the selection stays put even if the
  // run moves it. A row of -1 leaves nothing selected.
  const int row = commands_->currentRow();
  editing_.prerender();
  commands_->setCurrentRow(row);
}

void TextureEditor::clearAll() {
  // The button is already disabled in this state by refreshButtons; the check here also covers a
  // call by another way, and comes before the question is asked.
  if (editing_.changingCommand()) return;
  if (!dialogs_.confirm(QStringLiteral("Attention!!!"), QStringLiteral("Clear texture?"))) return;
  editing_.clearCommands();
}

void TextureEditor::changeSize(int index) {
  // A combo box uses -1 for no choice, and refreshSlot sets that for a size outside the table, so
  // the index is checked before it is used.
  if (index < 0 || index >= static_cast<int>(std::size(kSizes))) return;
  const int size = kSizes[index];
  // A false result leads to a notice rather than an undo here: nothing in this method sets the old
  // size back. The count in the text is one below maxCommandCount, in line with the command list,
  // which does not show entry 0.
  if (!editing_.resize(size)) {
    dialogs_.warn(QStringLiteral("Texture size"),
                  QStringLiteral("At %1 \u00d7 %1 only the first %2 commands fit in the stage "
                                 "store; the others are kept but do not run.")
                      .arg(size)
                      .arg(maxCommandCount(size) - 1));
  }
}

void TextureEditor::refresh(Changes changes) {
  // The argument is a set of flags, so either of the two bits is enough; edits that carry neither
  // leave the window alone and spare it the rebuild of the command list.
  if ((changes & (kTextureChanged | kSelectionChanged)) == 0) return;
  refreshSlot();
}

void TextureEditor::refreshSlot() {
  const TextureStore& store = workspace().textures.store;
  const TextureSlot& slot = store.currentSlot();
  index_->setText(QString::number(store.working.currentSlot));
  // Each typed character renames the slot, and the resulting change signal can lead back here.
  // Setting the text then would throw the cursor to the end in the middle of typing.
  if (!name_->hasFocus()) name_->setText(QString::fromLatin1(slot.nameView().data()));
  {
    const QSignalBlocker quiet(kind_);
    // The clamp affects the display only: a stored kind of 7 shows as the last entry and -1 as the
    // first, while the slot keeps its value.
    kind_->setCurrentIndex(std::clamp(slot.kind, 0, 2));
  }
  {
    const QSignalBlocker quiet(size_);
    const auto* found = std::find(std::begin(kSizes), std::end(kSizes), store.working.size);
    // A size that is not in the table shows as an empty box instead of a wrong number.
    size_->setCurrentIndex(
        found == std::end(kSizes) ? -1 : static_cast<int>(found - std::begin(kSizes)));
  }
  refreshCommandList();
  refreshButtons();
}

// Rebuilds the list from the newest command down to command 1. The selection is kept by row, not
// by command: with a count of 5, row 1 is command 3, and after one more command is added the same
// row is command 4.
void TextureEditor::refreshCommandList() {
  const TextureStore& store = workspace().textures.store;
  const int n = store.listedCommandCount();
  // Read before `clear`, which drops the current row.
  const int row = commands_->currentRow();
  // Clearing the list and restoring the row would otherwise run the handler that shows a command's
  // stage on each refresh.
  const QSignalBlocker quiet(commands_);
  commands_->clear();
  for (int i = n - 1; i >= 1; --i) {
    const int op = store.currentSlot().commands[i].operation;
    // A stored operation number may lie outside the table, so it is checked before it is used as
    // an index. Command 4 with such a number is listed as "4?".
    const QString name = op >= 0 && op < kOperationTableSize
                             ? QString::fromLatin1(kFactoryOperations[op].name)
                             : QStringLiteral("?");
    commands_->addItem(QString::number(i) + name);
  }
  // If the list has become shorter than the old row, no row is selected, and the next call of
  // selectedCommand falls back to the newest command.
  if (row >= 0 && row < commands_->count()) commands_->setCurrentRow(row);
}

void TextureEditor::refreshButtons() {
  const bool changing = editing_.changingCommand();
  prerender_->setVisible(changing);
  // While a command is being changed, the buttons that start another change or alter the list are
  // disabled, so the command stays where it is until it is put back. OK is left enabled, since it
  // is what ends the change.
  for (QPushButton* b : {change_, insert_, clearAll_, delete_}) b->setEnabled(!changing);
}

}  // namespace wf::app
