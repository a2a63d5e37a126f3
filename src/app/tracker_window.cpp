/*
 * Builds the tracker window around the document's track and keeps both in step. User input goes
 * through edit() into document_.apply(), the document's changed signal then calls refresh(), and
 * that rewrites the list, the sound field and the row editor from the track. During playback
 * showPlayback() moves the list and the fields along, while fieldsRow_ remembers which row they
 * show, so that storeRow() writes to that row. Programmatic changes to the list and the number
 * fields run with signals blocked; otherwise they would come back as user input. When playback
 * ends, the last shown row becomes the edited row.
 */
#include "app/tracker_window.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/document.h"
#include "app/local_path.h"
#include "app/tool_button.h"
#include "app/track_command_help.h"
#include "app/user_dialogs.h"
#include "timeline/track.h"

namespace wf::app {

namespace {

const QString kTitle = QStringLiteral("Tracker (timeline)");

}  // namespace

TrackerWindow::TrackerWindow(Document& document, UserDialogs& dialogs, MusicPlayer* music,
                             const QString& noMusic, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs), music_(music), noMusic_(noMusic) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* soundRow = new QHBoxLayout;
  soundRow->addWidget(new QLabel(QStringLiteral("sound")));
  sound_ = new QLineEdit;
  sound_->setObjectName(QStringLiteral("trackerSound"));
  sound_->setMaxLength(kSoundFieldBytes - 1);
  sound_->setToolTip(QStringLiteral(
      "The module music (MOD, XM, S3M, IT, ...) played with the track; a name without a folder "
      "lies beside the pack"));
  soundRow->addWidget(sound_, 1);
  QPushButton* choose = toolButton(QStringLiteral("..."), QStringLiteral("trackerChooseSound"),
                                   QStringLiteral("click to load sound file"));
  choose->setMaximumWidth(32);
  soundRow->addWidget(choose);
  layout->addLayout(soundRow);
  sounds_ = new QLabel;
  sounds_->setObjectName(QStringLiteral("trackerSounds"));
  sounds_->setWordWrap(true);
  sounds_->setToolTip(QStringLiteral(
      "The music's samples that are sounds of the Sample generator (saved as WAV and loaded into "
      "the tracker): they play as the sounds are now, and the intro makes them from their "
      "commands"));
  sounds_->hide();
  layout->addWidget(sounds_);

  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("trackerRows"));
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setUniformItemSizes(true);
  // The items are made once, one per played row, so a list index is also a track row. refresh()
  // relies on this when it asks for item(r) without checking the result.
  for (int r = 0; r < kPlayedRows; ++r) list_->addItem(QString());
  layout->addWidget(list_, 1);
  layout->addWidget(buildRowEditor());
  layout->addWidget(buildButtons());
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("trackerStatus"));
  layout->addWidget(status_);

  // A click on the list moves the edited row only while nothing plays; during playback the list
  // belongs to the playing row. Row -1 means that the list has no current item.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && !document_.playing()) document_.selectRow(row);
  });
  // A command chosen is a step of its own, with the parameters the fields show.
  connect(command_, qOverload<int>(&QComboBox::activated), this,
          [this](int command) { storeRow(command); });
  // Each field passes its index k, so that storeRow() can name the undo target, and leaves the
  // command at -1, so that typing a number doesn't touch the row's command.
  for (int k = 0; k < static_cast<int>(fields_.size()); ++k) {
    // Showing a row sets the fields with their signals blocked: what arrives here is the user's.
    connect(fields_[k], qOverload<int>(&QSpinBox::valueChanged), this,
            [this, k] { storeRow(-1, k); });
  }
  // textEdited comes from typing and not from setText(), so refresh() can fill the field without
  // starting another edit. The search for music sounds follows the edit because the new name has
  // to be in the track first.
  connect(sound_, &QLineEdit::textEdited, this, [this](const QString& text) {
    edit([name = text.toStdString()](Track& t) { t.setSoundName(name); }, trackSound());
    document_.findMusicSounds();
  });
  connect(choose, &QPushButton::clicked, this, &TrackerWindow::chooseSoundFile);

  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & (kTrackChanged | kSelectionChanged)) refresh();
  });
  connect(&document_, &Document::playbackChanged, this, [this](bool playing) {
    // The edited row is moved before refresh(), which reads it to choose the row to show. If no
    // playing row was ever shown, the value is still -1 and the edited row stays where it was.
    if (playing) return;
    // The list shows where playback stopped; that is the edited row now.
    if (shownPlayingRow_ >= 0) document_.selectRow(shownPlayingRow_);
    shownPlayingRow_ = -1;
    setTitle(kTitle);
    status_->setText(QStringLiteral("stopped"));
    refresh();
  });
  // Set directly and not through setTitle(), so construction emits no titleChanged; whoever
  // creates the window reads the first title with title().
  title_ = kTitle;
  status_->setText(QStringLiteral("stopped"));
  refresh();
}

QWidget* TrackerWindow::buildRowEditor() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  command_ = new QComboBox;
  command_->setObjectName(QStringLiteral("trackerCommand"));
  command_->setToolTip(QStringLiteral("The edited row's command"));
  // The box's index serves as the command number, both when a command is chosen and when a row is
  // shown. The table therefore has to list its commands in number order from 0; the tooltip, which
  // is set by command number, also needs its item to be there already.
  for (const TrackCommandEntry& c : kTrackCommands) {
    command_->addItem(QString::fromUtf8(c.name.data(), static_cast<int>(c.name.size())));
    const std::string_view help = kTrackCommandHelp[c.command].text;
    command_->setItemData(c.command, QString::fromUtf8(help.data(), static_cast<int>(help.size())),
                          Qt::ToolTipRole);
  }
  fieldsRowLabel_ = new QLabel;
  fieldsRowLabel_->setObjectName(QStringLiteral("trackerFieldsRow"));
  fieldsRowLabel_->setToolTip(
      QStringLiteral("The row the command and the four fields show and change; while the track "
                     "plays, the playing row (typing stops playback there)"));
  layout->addWidget(fieldsRowLabel_);
  layout->addWidget(command_);
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    auto* field = new QSpinBox;
    // The range is that of the byte that stores a parameter, so the cast in storeRow() loses
    // nothing.
    field->setRange(0, 255);
    field->setObjectName(QStringLiteral("trackerP%1").arg(k + 1));
    fields_[k] = field;
    layout->addWidget(field);
  }
  return row;
}

QWidget* TrackerWindow::buildButtons() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  struct Edit {
    const char* text;
    const char* tip;
    void (*change)(Track&);
  };
  const Edit edits[] = {
      {"ins", "Insert an empty row here; the rows below move down (row 999 is lost)", &insertRow},
      {"del", "Delete this row; the rows below move up", &deleteRow},
      {"clr", "Empty this row", &clearRow},
      {"x2", "Double the spacing of the track: row j goes to row 2j (rows 500 on are dropped)",
       &doubleSpacing},
  };
  int column = 0;
  for (const Edit& e : edits) {
    QPushButton* b = toolButton(QString::fromLatin1(e.text),
                                QStringLiteral("tracker%1").arg(QLatin1String(e.text)),
                                QString::fromLatin1(e.tip));
    // The function pointer is copied into the handler, because the table and the loop's reference
    // are gone by the time a button is clicked.
    connect(b, &QPushButton::clicked, this, [this, change = e.change] { edit(change); });
    grid->addWidget(b, 0, column++);
  }
  QPushButton* play =
      toolButton(QStringLiteral("play"), QStringLiteral("trackerPlay"),
                 QStringLiteral("Play the track from the selected row, without music"));
  QPushButton* withMusic =
      toolButton(QStringLiteral("play with music"), QStringLiteral("trackerPlayWithMusic"),
                 QStringLiteral("Play the track from row 0 with the music from its start"));
  QPushButton* fromHere = toolButton(
      QStringLiteral("play with music from here"), QStringLiteral("trackerPlayWithMusicFromHere"),
      QStringLiteral("Play from the selected row with the music started at that row's time"));
  QPushButton* stop =
      toolButton(QStringLiteral("stop"), QStringLiteral("trackerStop"),
                 QStringLiteral("Stop playback; the scenes come back as they were"));
  // The four edit buttons fill columns 0 to 3 of the top row. The playback buttons span the same
  // four columns: 1 + 2 + 1 in the second row and all 4 in the third.
  grid->addWidget(play, 1, 0);
  grid->addWidget(withMusic, 1, 1, 1, 2);
  grid->addWidget(stop, 1, 3);
  grid->addWidget(fromHere, 2, 0, 1, 4);
  connect(play, &QPushButton::clicked, this, [this] { document_.play(); });
  connect(withMusic, &QPushButton::clicked, this, [this] { playWithMusic(0); });
  // The edited row is read at the click, not when the button is connected.
  connect(fromHere, &QPushButton::clicked, this,
          [this] { playWithMusic(document_.workspace().track.editedRow); });
  connect(stop, &QPushButton::clicked, this, [this] { document_.stopPlayback(); });
  return box;
}

void TrackerWindow::refresh() {
  const Track& track = document_.workspace().track;
  // Each text is compared before it is set, so a change to one row touches one item, although all
  // rows are gone through.
  for (int r = 0; r < kPlayedRows; ++r) {
    const QString text = QString::fromStdString(rowListText(track, r));
    QListWidgetItem* item = list_->item(r);
    if (item->text() != text) item->setText(text);
  }
  const QString sound =
      QString::fromUtf8(track.soundName().data(), static_cast<int>(track.soundName().size()));
  // Setting the text would put the cursor at the end. While the user types, the track already
  // holds the same name, so the comparison leaves the cursor alone.
  if (sound_->text() != sound) sound_->setText(sound);
  QStringList bound;
  for (const music::SoundMatch& m : document_.workspace().musicSounds.matches) {
    // Samples count from 0 in the match and from 1 on screen: sample 0 bound to slot 5 reads
    // "sample 1 = sound 5". The slot is shown as it is.
    bound << QStringLiteral("sample %1 = sound %2").arg(m.sample + 1).arg(m.slot);
  }
  const QString sounds =
      bound.isEmpty() ? QString()
                      : QStringLiteral("Sample generator: ") + bound.join(QStringLiteral(", "));
  if (sounds_->text() != sounds) sounds_->setText(sounds);
  sounds_->setVisible(!sounds.isEmpty());
  // During playback the fields are redrawn for the row they already show and the list's selection
  // is left alone; otherwise both go to the edited row.
  if (document_.playing()) {
    showRowInFields(fieldsRow_, true);
  } else {
    showEditedRow();
  }
}

void TrackerWindow::showEditedRow() {
  const Track& track = document_.workspace().track;
  {
    // Unblocked, the new current row would come back through currentRowChanged and select a row in
    // the document while it is only being shown.
    const QSignalBlocker blockList(list_);
    list_->setCurrentRow(track.editedRow);
  }
  showRowInFields(track.editedRow, false);
}

void TrackerWindow::showRowInFields(int shown, bool playing) {
  fieldsRow_ = shown;
  // The number is padded to four digits, so row 7 reads "row 0007" and the label keeps its length
  // while rows pass.
  const QString label = QStringLiteral("%1 %2")
                            .arg(playing ? QStringLiteral("playing") : QStringLiteral("row"))
                            .arg(shown, 4, 10, QLatin1Char('0'));
  if (fieldsRowLabel_->text() != label) fieldsRowLabel_->setText(label);
  const TrackRow& row = document_.workspace().track.rows[shown];
  const QSignalBlocker blockCommand(command_);
  // A row can hold a command byte outside the table. The box is then left without a choice, and
  // the byte survives edits of the parameters, because those pass -1 as the command.
  command_->setCurrentIndex(row.command < kTrackCommandCount ? row.command : -1);
  showCommandHelp(row.command);
  const uint8_t values[] = {row.p1, row.p2, row.p3, row.p4};
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    // Rewriting the field being typed in would move the cursor under the user's fingers.
    if (fields_[k]->value() == values[k]) continue;
    // Unblocked, setting the first field would run storeRow() while the later fields still hold
    // the previous row's numbers, and that mixture would be written to the row.
    const QSignalBlocker block(fields_[k]);
    fields_[k]->setValue(values[k]);
  }
}

// The change is held by reference, so it is valid only until this call returns. All edits to the
// track made in this window come through here, which gives each of them kTrackChanged and its undo
// target.
void TrackerWindow::edit(const std::function<void(Track&)>& change, EditTarget target) {
  document_.apply(
      kTrackChanged, [&change](Workspace& ws) { change(ws.track); }, target);
}

void TrackerWindow::showCommandHelp(int command) {
  const auto text = [](std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  };
  // Only the upper bound needs a test: the caller passes a row's command byte, which can't be
  // negative.
  const TrackCommandHelp* help =
      command < kTrackCommandCount ? &kTrackCommandHelp[command] : nullptr;
  command_->setToolTip(help ? text(help->text)
                            : QStringLiteral("An unknown command: it does nothing"));
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    // An unknown command has no meanings at all, so all four fields say that they are not used.
    const std::string_view meaning = help ? help->parameters[k] : std::string_view();
    fields_[k]->setToolTip(
        meaning.empty() ? QStringLiteral("p%1: not used by this command (0 to 255)").arg(k + 1)
                        : QStringLiteral("p%1: %2 (0 to 255)").arg(k + 1).arg(text(meaning)));
  }
}

// Writes all four parameters even when one field changed; the others hold the row's own values, so
// they are stored unchanged. With row 40 shown and the second field edited, field is 1, the
// command stays as it is and the undo target is trackField(40, 1), so further typing there joins
// the same step.
void TrackerWindow::storeRow(int command, int field) {
  // The row and the values as the fields show them now: an edit during playback stops it first,
  // and what that stop shows must not change where the typing goes.
  const int shown = fieldsRow_;
  std::array<uint8_t, 4> p{};
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = static_cast<uint8_t>(fields_[k]->value());
  edit(
      [command, p, shown](Track& t) {
        TrackRow& row = t.rows[shown];
        if (command >= 0) row.command = static_cast<uint8_t>(command);
        row.p1 = p[0], row.p2 = p[1], row.p3 = p[2], row.p4 = p[3];
      },
      field < 0 ? EditTarget{} : trackField(shown, field));
}

void TrackerWindow::chooseSoundFile() {
  const QString chosen = dialogs_.openFile(QStringLiteral("Music for the track"),
                                           QStringLiteral("Module music (*.mod *.xm *.s3m *.it "
                                                          "*.mptm *.669 *.mtm *.stm *.umx);;"
                                                          "All files (*)"));
  if (chosen.isEmpty()) return;
  const Outcome<std::string> name = soundFieldName(localPath(chosen), document_.packFolder());
  // A file that can't be turned into a sound name leaves the track as it was; the user gets the
  // reason.
  if (!name.ok) {
    dialogs_.warn(kTitle, QString::fromStdString(name.message));
    return;
  }
  edit([&name](Track& t) { t.setSoundName(name.value); });
  document_.findMusicSounds();
}

// Starts the track with music when there is a player and otherwise starts it alone through play(),
// which takes no row. The user is told in either case why the music is missing.
void TrackerWindow::playWithMusic(int fromRow) {
  if (!music_) {
    document_.play();
    dialogs_.warn(kTitle, QStringLiteral("The track plays without music: %1").arg(noMusic_));
    return;
  }
  const Result started = document_.playWithMusic(*music_, fromRow);
  if (!started.ok) {
    // A failed start can still leave the track running without music, so playing() is asked
    // afterwards. If it runs, the message says so and adds the reason; if not, the reason stands
    // alone.
    dialogs_.warn(kTitle, document_.playing() ? QStringLiteral("The track plays without music: %1")
                                                    .arg(QString::fromStdString(started.message))
                                              : QString::fromStdString(started.message));
  }
}

void TrackerWindow::showPlayback(const PlaybackState& playback) {
  // A stopped state is ignored here: the playbackChanged handler has already set the title, the
  // status and the row.
  if (!playback.playing) return;
  // A row can last several frames. The list and the fields are rewritten only when the row
  // changes, while the title and the status below are worked out for each frame, since the music
  // can move on within one row.
  if (playback.row != shownPlayingRow_) {
    shownPlayingRow_ = playback.row;
    {
      const QSignalBlocker block(list_);
      list_->setCurrentRow(playback.row);
    }
    showRowInFields(playback.row, true);
  }
  const std::string title = playbackTitle(playback);
  setTitle(title.empty() ? kTitle : QString::fromStdString(title));
  QString status = QStringLiteral("playing row %1").arg(playback.row);
  // A music position is shown when there is one. Playback that was started with music but has no
  // position says "no music", and playback without music adds nothing.
  if (playback.music) {
    status += QStringLiteral(" · music order %1 row %2")
                  .arg(playback.music->order)
                  .arg(playback.music->row);
  } else if (playback.withMusic) {
    status += QStringLiteral(" · no music");
  }
  if (status_->text() != status) status_->setText(status);
}

void TrackerWindow::setTitle(const QString& title) {
  // Called for each frame of playback, so an unchanged title has to end here without a signal.
  if (title == title_) return;
  title_ = title;
  Q_EMIT titleChanged(title);
}

}  // namespace wf::app
