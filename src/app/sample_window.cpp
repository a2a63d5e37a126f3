/*
 * Edits, shows and plays the samples of the workspace, each a list of commands whose runs leave
 * stages of 16-bit frames. Controls change the samples through edit(), and a change of samples or
 * selection reported by the document leads to refresh(), which writes the state back into the
 * widgets with the lists' and sliders' signals blocked. Stages are run for viewing through
 * derive(), since that is not an edit. The command list shows the last command on top, so rows and
 * stages are converted in both directions. Playing and saving a wave take the last stage, after
 * running all of them.
 */
#include "app/sample_window.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/chosen_file.h"
#include "app/control_ids.h"
#include "app/document.h"
#include "app/hidden_rows.h"
#include "app/local_path.h"
#include "app/report_text.h"
#include "app/tool_button.h"
#include "app/user_dialogs.h"
#include "audio/sample_preview.h"
#include "base/file_io.h"
#include "samplegen/sample_executor.h"
#include "samplegen/sample_files.h"
#include "samplegen/sample_operations.h"
#include "workspace/workspace_files.h"

namespace wf::app {

namespace {

const QString kTitle = QStringLiteral("Sample generator");

// buildParameters() reads kRows at every index below kSampleParams, so the two sizes must agree.
static_assert(control::sample::kRows.size() == kSampleParams);

// A string_view need not end in a zero, so the length is passed along.
QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Returns the widget it was given, so a control can be created, named and stored in one
// expression.
template <typename W>
W* named(W* widget, int id, const QString& tip = {}) {
  widget->setObjectName(controlName(id));
  if (!tip.isEmpty()) widget->setToolTip(tip);
  return widget;
}

QPushButton* button(const QString& label, int id, const QString& tip) {
  return toolButton(label, controlName(id), tip);
}

}  // namespace

// All widgets must exist before the refresh() at the end, which writes to every part of the
// window. The preview may be null; play() then reports that there is no sound output.
SampleWindow::SampleWindow(Document& document, UserDialogs& dialogs, audio::SamplePreview* preview,
                           QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs), preview_(preview) {
  static_assert(kViewWidth * 2 * kViewHalfHeight <= 65'536, "the view's pixel buffer");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(buildNavigation());

  auto* lists = new QHBoxLayout;
  operations_ = named(new QListWidget, control::sample::kOperations,
                      QStringLiteral("Click: the selected command takes this operation with its "
                                     "default parameters. Double-click: add it as a new command"));
  // The row of an operation serves as its opcode: a click passes the row to chooseOperation(), and
  // showParameters() selects the row by the operation's id. The list must therefore keep the order
  // of kSampleOperations, without sorting or headings.
  for (const SampleOperation& op : kSampleOperations) operations_->addItem(text(op.name));
  commands_ = named(new QListWidget, control::sample::kCommands,
                    QStringLiteral("The commands, the last one on top"));
  commands_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lists->addWidget(operations_, 2);
  lists->addWidget(commands_, 3);
  layout->addLayout(lists, 1);

  auto* edits = new QHBoxLayout;
  const struct {
    const char* label;
    int id;
    const char* tip;
  } editButtons[] = {
      {"Add", control::sample::kAdd,
       "Add a command (Sinus, all parameters 0) after the selected one"},
      {"Del", control::sample::kDelete, "Delete the selected command"},
      {"up", control::sample::kUp, "The selected command runs one place later"},
      {"down", control::sample::kDown, "The selected command runs one place earlier"},
  };
  for (const auto& b : editButtons) {
    QPushButton* pushed = button(QString::fromLatin1(b.label), b.id, QString::fromLatin1(b.tip));
    edits->addWidget(pushed);
    // The id is captured by value because editButtons is gone once the constructor returns. The
    // row is read at the click, not when the button is made.
    connect(pushed, &QPushButton::clicked, this, [this, id = b.id] {
      const int q = commands_->currentRow();
      if (id == control::sample::kAdd) {
        edit([](SampleGenerator& g) {
          // The stage is run only when a command was really added; the moves below follow the same
          // rule.
          if (addSampleCommand(g)) runSampleStage(g);
        });
      } else if (id == control::sample::kDelete) {
        edit([q](SampleGenerator& g) { deleteSampleCommand(g, q); });
      } else {
        // Up in the list means later in the run, as the last command stands on top.
        edit([q, up = id == control::sample::kUp](SampleGenerator& g) {
          if (up ? moveSampleCommandUp(g, q) : moveSampleCommandDown(g, q)) runSampleStage(g);
        });
      }
    });
  }
  layout->addLayout(edits);
  layout->addWidget(buildParameters());

  view_ = named(new QLabel, control::sample::kView, QStringLiteral("The selected command's stage"));
  // The same size as the image redraw() makes, so the waveform is shown pixel for pixel.
  view_->setFixedSize(kViewWidth, 2 * kViewHalfHeight);
  layout->addWidget(view_, 0, Qt::AlignHCenter);
  auto* sliders = new QGridLayout;
  scrollSlider_ = named(new QSlider(Qt::Horizontal), control::sample::kScroll,
                        QStringLiteral("Where the view starts"));
  scrollSlider_->setRange(0, 255);
  zoomSlider_ = named(new QSlider(Qt::Horizontal), control::sample::kZoom,
                      QStringLiteral("Frames per column"));
  zoomSlider_->setRange(0, 160);
  sliders->addWidget(new QLabel(QStringLiteral("scroll")), 0, 0);
  sliders->addWidget(scrollSlider_, 0, 1);
  sliders->addWidget(new QLabel(QStringLiteral("zoom")), 1, 0);
  sliders->addWidget(zoomSlider_, 1, 1);
  layout->addLayout(sliders);
  for (QSlider* s : {scrollSlider_, zoomSlider_}) {
    connect(s, &QSlider::valueChanged, this, [this] {
      // The zoom goes from 256 at slider 0 to 160 * 128 + 256 = 20736 at its right end. The scroll
      // multiplies before it divides to keep precision; its largest product, 255 * 44100 =
      // 11245500, still fits an int.
      zoom_ = zoomSlider_->value() * 128 + 256;
      scroll_ = scrollSlider_->value() * 44'100 / kViewWidth;
      redraw();
    });
  }
  layout->addWidget(buildFiles());
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("sampleStatus"));
  status_->setWordWrap(true);
  layout->addWidget(status_);

  connect(commands_, &QListWidget::currentRowChanged, this, [this](int q) {
    // A list without a current row reports -1, which names no command. refreshList() blocks this
    // signal, so setting the row there does not come back here.
    if (q >= 0) selectPosition(q);
  });
  connect(operations_, &QListWidget::currentRowChanged, this, [this](int op) {
    if (op < 0) return;
    const int stage = selectedCommand();
    beforeClick_.stage = stage;
    // The copy has to be taken before chooseOperation() overwrites the command. A double click
    // begins with a single click, and its handler below needs the command as it was before that.
    if (stage >= 0) beforeClick_.command = samples().current().commands[stage];
    chooseOperation(op);
  });
  connect(operations_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int op = operations_->row(item);
    const int stage = beforeClick_.stage;
    edit([this, stage](SampleGenerator& g) {
      // The first click of the double click changed the selected command: it gets it back.
      if (stage >= 0 && stage == g.currentStage) g.current().commands[stage] = beforeClick_.command;
      addSampleCommand(g);
    });
    // The copy is used up, so a later double click cannot put an old command back.
    beforeClick_.stage = -1;
    chooseOperation(op);
  });
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    // Either flag is enough; changes to other parts of the workspace do not touch this window.
    if (changes & (kSamplesChanged | kSelectionChanged)) refresh();
  });
  // A pack opened with its own sample pack brings sounds whose stages were never run.
  connect(&document_, &Document::workspaceReplaced, this, [this] { runAll(); });
  refresh();
}

QWidget* SampleWindow::buildNavigation() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  QPushButton* previous =
      button(QStringLiteral("<"), control::sample::kPrevious, QStringLiteral("Previous sample"));
  QPushButton* next =
      button(QStringLiteral(">"), control::sample::kNext, QStringLiteral("Next sample"));
  number_ =
      named(new QLineEdit, control::sample::kNumber, QStringLiteral("The sample shown (0 to 254)"));
  // The number only shows the current sample; the buttons beside it change it.
  number_->setReadOnly(true);
  number_->setMaximumWidth(48);
  QPushButton* playButton = button(QStringLiteral("Play"), control::sample::kPlay,
                                   QStringLiteral("Run every command and play the result"));
  row->addWidget(previous);
  row->addWidget(new QLabel(QStringLiteral("Sample \u2116")));
  row->addWidget(number_);
  row->addWidget(next);
  row->addStretch(1);
  row->addWidget(playButton);
  // No check is needed here or for the next button: goToSample() ignores numbers outside the
  // slots, such as -1 from sample 0.
  connect(previous, &QPushButton::clicked, this,
          [this] { goToSample(samples().currentSample - 1); });
  connect(next, &QPushButton::clicked, this, [this] { goToSample(samples().currentSample + 1); });
  connect(playButton, &QPushButton::clicked, this, &SampleWindow::play);
  return box;
}

QWidget* SampleWindow::buildParameters() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  operationName_ = named(new QLabel(QStringLiteral("fname")), control::sample::kOperationName);
  grid->addWidget(operationName_, 0, 0, 1, 5);
  // Grid row 0 holds the operation's name, so parameter k sits in row k + 1.
  for (int k = 0; k < kSampleParams; ++k) {
    ParameterRow& r = rows_[k];
    r.label = named(new QLabel, control::sample::kRows[k].label);
    r.slider = named(new QSlider(Qt::Horizontal), control::sample::kRows[k].slider);
    r.minus =
        button(QStringLiteral("-"), control::sample::kRows[k].less, QStringLiteral("One less"));
    r.plus =
        button(QStringLiteral("+"), control::sample::kRows[k].more, QStringLiteral("One more"));
    r.edit = named(new QLineEdit, control::sample::kRows[k].field);
    r.minus->setMaximumWidth(24);
    r.plus->setMaximumWidth(24);
    r.edit->setMaximumWidth(56);
    keepPlaceWhenHidden({r.label, r.slider, r.minus, r.plus, r.edit});
    grid->addWidget(r.label, k + 1, 0);
    grid->addWidget(r.slider, k + 1, 1);
    grid->addWidget(r.minus, k + 1, 2);
    grid->addWidget(r.plus, k + 1, 3);
    grid->addWidget(r.edit, k + 1, 4);
    // Showing a command sets the sliders with their signals blocked: a move here is the user's.
    connect(r.slider, &QSlider::valueChanged, this, [this, k](int v) { setParameter(k, v); });
    connect(r.minus, &QPushButton::clicked, this, [this, k] {
      const int stage = selectedCommand();
      if (stage < 0) return;
      const int value = samples().current().commands[stage].params[k];
      // At 0 nothing happens. setParameter() would clamp -1 back to 0, but it would still go
      // through edit() and run the stage for an unchanged value.
      if (value > 0) setParameter(k, value - 1);
    });
    connect(r.plus, &QPushButton::clicked, this, [this, k] {
      const int stage = selectedCommand();
      if (stage < 0) return;
      const SampleCommand& c = samples().current().commands[stage];
      const int maximum = kSampleOperations[c.opcode].maxima[k];
      // The same at the upper end: with a maximum of 100, a click at 100 is not an edit.
      if (c.params[k] < maximum) setParameter(k, c.params[k] + 1);
    });
    // textEdited is emitted for the user's typing but not for setText(), so showParameters() can
    // fill the field without starting another edit.
    connect(r.edit, &QLineEdit::textEdited, this, [this, k](const QString& typed) {
      bool number = false;
      // Unsigned parsing fails for "-5" as well as for letters. A number such as 3000000000
      // parses, is cut to INT32_MAX so that it stays positive as an int, and is then limited to
      // the parameter's maximum by setParameter().
      const uint value = typed.toUInt(&number);
      // Not a number reads as 0; the field then shows what is stored.
      setParameter(k, number ? static_cast<int>(std::min<uint>(value, INT32_MAX)) : 0);
    });
  }
  return box;
}

// The four save buttons go through saveFile() with their own writer. Only saving a sample or a
// pack marks samples as saved, and only when saveFile() returns true; a log or a wave leaves that
// state alone. Both load buttons share loadFile().
QWidget* SampleWindow::buildFiles() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  const QString packFilter = QStringLiteral("Wobbleforge samples pack (*.wsp)");
  const QString sampleFilter = QStringLiteral("Wobbleforge sample (*.wsm)");
  QPushButton* saveLog = button(QStringLiteral("save log"), control::sample::kSaveLog,
                                QStringLiteral("The commands as text, one line each (.slog)"));
  QPushButton* saveWave = button(QStringLiteral("save wave"), control::sample::kSaveWave,
                                 QStringLiteral("The sample as a WAV file"));
  QPushButton* loadSample = button(QStringLiteral("load sample"), control::sample::kLoadSample,
                                   QStringLiteral("A single sample (.wsm) into this sample"));
  QPushButton* saveSample = button(QStringLiteral("save sample"), control::sample::kSaveSample,
                                   QStringLiteral("This sample alone (.wsm)"));
  QPushButton* loadPack = button(QStringLiteral("load sample pack"), control::sample::kLoadPack,
                                 QStringLiteral("All samples from a sample pack (.wsp)"));
  QPushButton* savePack = button(QStringLiteral("save sample pack"), control::sample::kSavePack,
                                 QStringLiteral("All samples in one sample pack (.wsp)"));
  grid->addWidget(saveLog, 0, 0);
  grid->addWidget(saveWave, 0, 1);
  grid->addWidget(loadSample, 1, 0);
  grid->addWidget(saveSample, 1, 1);
  grid->addWidget(loadPack, 2, 0);
  grid->addWidget(savePack, 2, 1);
  // Called at the click, so the suggested name belongs to the sample shown then: sample 7 gives
  // "7.slog" or "7.wav". The handlers hold their own copy of this lambda, as the local one ends
  // with the function.
  auto number = [this] { return QString::number(samples().currentSample); };
  connect(saveLog, &QPushButton::clicked, this, [this, number] {
    saveFile(QStringLiteral("Save sample log"), QStringLiteral("sample file (*.slog)"),
             QStringLiteral(".slog"), number() + QStringLiteral(".slog"),
             [this](const std::filesystem::path& file) {
               return writeFileAtomically(file, writeSampleLog(samples()));
             });
  });
  connect(saveWave, &QPushButton::clicked, this, [this, number] {
    // Brings the stages up to date first, because the wave is taken from the last stage and not
    // from the commands.
    runAll();
    saveFile(QStringLiteral("Save wave"), QStringLiteral("Wav file (*.wav)"),
             QStringLiteral(".wav"), number() + QStringLiteral(".wav"),
             [this](const std::filesystem::path& file) {
               const SampleGenerator& g = samples();
               return writeFileAtomically(
                   file, writeWav(g.stage(g.current().count - 1), g.current().length));
             });
  });
  connect(saveSample, &QPushButton::clicked, this, [this, sampleFilter] {
    if (saveFile(QStringLiteral("Save sample"), sampleFilter, QStringLiteral(".wsm"), {},
                 [this](const std::filesystem::path& file) {
                   return saveSingleSample(document_.workspace(), file);
                 })) {
      document_.markSampleSaved(samples().currentSample);
    }
  });
  connect(savePack, &QPushButton::clicked, this, [this, packFilter] {
    if (saveFile(QStringLiteral("Save sample pack"), packFilter, QStringLiteral(".wsp"), {},
                 [this](const std::filesystem::path& file) {
                   return saveSamplePack(document_.workspace(), file);
                 })) {
      document_.markAllSamplesSaved();
    }
  });
  // The buttons differ in title and filter only; loadFile() decides from the chosen file whether
  // it is a pack.
  connect(loadSample, &QPushButton::clicked, this,
          [this, sampleFilter] { loadFile(QStringLiteral("Load sample"), sampleFilter); });
  connect(loadPack, &QPushButton::clicked, this,
          [this, packFilter] { loadFile(QStringLiteral("Load sample pack"), packFilter); });
  return box;
}

// Read-only on purpose of use: changes go through edit() or the document's derive().
const SampleGenerator& SampleWindow::samples() const {
  return document_.workspace().samples;
}

// The selected stage, or -1 when currentStage lies outside the sample's commands, as it must for a
// sample without any. Callers test for this before they index the commands.
int SampleWindow::selectedCommand() const {
  const SampleGenerator& g = samples();
  return g.currentStage >= 0 && g.currentStage < g.current().count ? g.currentStage : -1;
}

// The way for changes made by the user. If the change left stages that were not run, the last
// warning goes to the status line and the list is emptied, so that the next edit does not report
// it again. Emptying it is bookkeeping and goes through derive().
void SampleWindow::edit(const std::function<void(SampleGenerator&)>& change) {
  document_.apply(kSamplesChanged, [&change](Workspace& ws) { change(ws.samples); });
  if (!samples().stagesNotRun.empty()) {
    status_->setText(QString::fromStdString(stageWarnings(samples()).back().message));
    document_.derive([](Workspace& ws) { ws.samples.stagesNotRun.clear(); });
  }
}

void SampleWindow::goToSample(int sample) {
  // Valid samples are 0 to kSampleSlots - 1; anything else leaves the selection as it is.
  if (sample < 0 || sample >= kSampleSlots) return;
  document_.selectSample(sample);
  document_.selectSampleStage(samples().current().count - 1);
  runAll();
  // Row 0 is the last command, so the sample opens with its final result in view.
  selectPosition(0);
}

// Shows the command in list row q. With 5 commands, row 0 is stage 4 and row 4 is stage 0. In an
// empty sample row 0 gives stage -1, and the function returns before running anything.
void SampleWindow::selectPosition(int q) {
  // Selecting a command shows its stage, which is run for it; running is not an edit.
  const int stage = samples().current().count - q - 1;
  // Must come before the run: runSampleStage() is given no stage and works on the selected one.
  document_.selectSampleStage(stage);
  if (selectedCommand() < 0) return;
  document_.derive([](Workspace& ws) { runSampleStage(ws.samples); });
  refresh();
}

// Gives the selected command another operation and runs its stage in the same edit, so the
// waveform matches the new operation. Without a selected command it does nothing.
void SampleWindow::chooseOperation(int opcode) {
  if (opcode < 0 || opcode >= kSampleOperationCount || selectedCommand() < 0) return;
  edit([opcode](SampleGenerator& g) {
    setSampleOperation(g, opcode);
    runSampleStage(g);
  });
}

void SampleWindow::setParameter(int k, int value) {
  const int stage = selectedCommand();
  if (stage < 0) return;
  const SampleCommand& c = samples().current().commands[stage];
  // Keeps the table lookup below in range even if the command holds an opcode outside the table.
  const int opcode = std::clamp<int>(c.opcode, 0, kSampleOperationCount - 1);
  // With a maximum of 100, a typed 250 is stored as 100 and a negative value as 0.
  const int stored = std::clamp(value, 0, kSampleOperations[opcode].maxima[k]);
  edit([stage, k, stored](SampleGenerator& g) {
    g.current().commands[stage].params[k] = stored;
    runSampleStage(g);
  });
}

void SampleWindow::runAll() {
  document_.derive([](Workspace& ws) { runAllStages(ws.samples); });
  // Only the waveform can look different now; commands and parameters were not changed, so the
  // lists stay as they are.
  redraw();
}

void SampleWindow::play() {
  // An edit runs just the selected stage, so later ones may still hold results of the earlier
  // settings.
  runAll();
  const SampleGenerator& g = samples();
  const int16_t* frames = g.stage(g.current().count - 1);
  if (!preview_) {
    status_->setText(QStringLiteral("No sound output: the sample cannot be heard"));
    return;
  }
  // The preview gets its own vector of the frames instead of a pointer into the stage, which the
  // next run may rewrite.
  preview_->play(std::vector<int16_t>(frames, frames + g.current().length));
}

void SampleWindow::refresh() {
  number_->setText(QString::number(samples().currentSample));
  refreshList();
  showParameters();
  redraw();
}

// Items are reused, and only lines whose text differs are set.
void SampleWindow::refreshList() {
  const SampleGenerator& g = samples();
  const int count = g.current().count;
  // Adding, removing or selecting items can change the current row. Unblocked, that would call
  // selectPosition(), which calls refresh() and so comes back here.
  const QSignalBlocker block(commands_);
  while (commands_->count() > count) delete commands_->takeItem(commands_->count() - 1);
  while (commands_->count() < count) commands_->addItem(QString());
  for (int q = 0; q < count; ++q) {
    const QString line = QString::fromStdString(commandListText(g, count - 1 - q));
    if (commands_->item(q)->text() != line) commands_->item(q)->setText(line);
  }
  const int stage = selectedCommand();
  // The inverse of the conversion in selectPosition(); -1 leaves no row selected.
  commands_->setCurrentRow(stage < 0 ? -1 : count - stage - 1);
}

// Fits the parameter rows to the selected command. Without a command, or with an opcode outside
// the table, op stays null: no operation is selected, the name falls back to "fname" and every row
// is hidden.
void SampleWindow::showParameters() {
  const int stage = selectedCommand();
  const SampleCommand* c = stage >= 0 ? &samples().current().commands[stage] : nullptr;
  const bool known = c && c->opcode >= 0 && c->opcode < kSampleOperationCount;
  const SampleOperation* op = known ? &kSampleOperations[c->opcode] : nullptr;
  {
    // Selecting a row here would otherwise count as a click and replace the command's operation.
    const QSignalBlocker block(operations_);
    operations_->setCurrentRow(op ? op->id : -1);
  }
  operationName_->setText(op ? text(op->name) : QStringLiteral("fname"));
  for (int k = 0; k < kSampleParams; ++k) {
    ParameterRow& r = rows_[k];
    const bool shown = op && k < op->paramCount;
    for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.slider, r.minus, r.plus, r.edit})
      w->setVisible(shown);
    // A hidden row keeps its old range and value; they are set again before it is next shown.
    if (!shown) continue;
    r.label->setText(text(op->labels[k]));
    // Covers setRange() too: narrowing a slider that stands at 200 to a maximum of 100 moves it to
    // 100, and that signal would store a value nobody chose.
    const QSignalBlocker blockSlider(r.slider);
    r.slider->setRange(0, op->maxima[k]);
    r.slider->setValue(c->params[k]);
    r.slider->setToolTip(QStringLiteral("%1: 0 to %2").arg(text(op->labels[k])).arg(op->maxima[k]));
    const QString value = QString::number(c->params[k]);
    // setText() moves the cursor to the end, so a field that already shows the value is left alone
    // while the user types in it.
    if (r.edit->text() != value) r.edit->setText(value);
  }
}

void SampleWindow::redraw() {
  const SampleGenerator& g = samples();
  const std::vector<uint32_t> pixels =
      drawWaveform(g, g.currentStage, kViewWidth, kViewHalfHeight, scroll_, zoom_);
  waveform_ = QImage(kViewWidth, 2 * kViewHalfHeight, QImage::Format_RGB32);
  // The waveform's rows count from the bottom.
  for (int y = 0; y < 2 * kViewHalfHeight; ++y) {
    // Row y of the pixels goes to the mirrored line, so row 0 lands on the bottom one. Lines are
    // copied one by one because of this reversal.
    std::memcpy(waveform_.scanLine(2 * kViewHalfHeight - 1 - y), &pixels[y * kViewWidth],
                kViewWidth * sizeof(uint32_t));
  }
  view_->setPixmap(QPixmap::fromImage(waveform_));
}

bool SampleWindow::saveFile(const QString& title, const QString& filter, const QString& extension,
                            const QString& suggested,
                            const std::function<Result(const std::filesystem::path&)>& write) {
  return saveChosenFile(dialogs_, title, filter, extension, suggested, write).has_value();
}

// Reads the whole file before the workspace is touched, so a cancelled dialog or an unreadable
// file changes nothing. Problems found while opening do not undo the load; they are shown
// afterwards.
void SampleWindow::loadFile(const QString& title, const QString& filter) {
  const QString file = dialogs_.openFile(title, filter);
  if (file.isEmpty()) return;
  const FileContents contents = readWholeFile(localPath(file));
  if (!contents.ok) {
    dialogs_.warn(kTitle, QStringLiteral("%1 cannot be read: %2")
                              .arg(file, QString::fromStdString(contents.message)));
    return;
  }
  OpenReport report;
  // Judged by name and size; the answer decides below whether all samples or just the current one
  // count as saved.
  const bool pack = isSamplePackFile(file.toStdString(), contents.bytes.size());
  document_.apply(kSamplesChanged | kSelectionChanged, [&](Workspace& ws) {
    report = openSamples(ws, file.toStdString(), contents.bytes);
  });
  // What was read is what the file holds.
  if (pack) {
    document_.markAllSamplesSaved();
  } else {
    document_.markSampleSaved(samples().currentSample);
  }
  if (!report.diagnostics.empty()) {
    dialogs_.warn(kTitle, QStringLiteral("%1:\n%2").arg(file, reportText(report)));
  }
  document_.findMusicSounds();
  // Run after loading so that the stages match the commands just read; then the last command is
  // selected.
  runAll();
  selectPosition(0);
}

}  // namespace wf::app
