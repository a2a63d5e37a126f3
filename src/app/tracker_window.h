#pragma once
// The Tracker window ("Tracker (timeline)"): the 1000 rows of the track, the edited row's command
// and parameters, the row edits, the music file, and playback with or without the music. While
// the track plays, the list, the command box and the fields follow the playing row (a label says
// which row they show) and the title shows the music's position; what is typed goes to the row
// the fields showed, and playback stops at that row, which stays the edited row.

#include <QWidget>
#include <array>
#include <functional>

#include "model/edit_target.h"
#include "timeline/tracker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace wf {
class MusicPlayer;
struct Track;
}  // namespace wf

namespace wf::app {

class Document;
class UserDialogs;

class TrackerWindow : public QWidget {
  Q_OBJECT

 public:
  // `music` is null when no sound output could be had; `noMusic` then says why.
  TrackerWindow(Document& document, UserDialogs& dialogs, MusicPlayer* music,
                const QString& noMusic, QWidget* parent = nullptr);

  // After each frame: where playback stands.
  void showPlayback(const wf::PlaybackState& playback);
  QString title() const { return title_; }

 Q_SIGNALS:
  void titleChanged(const QString& title);

 private:
  QWidget* buildRowEditor();
  QWidget* buildButtons();
  void refresh();
  void showEditedRow();
  // The command box and the four fields show row `row`.
  void showRowInFields(int row, bool playing);
  // The command box's and the fields' tooltips say what `command` does with its numbers.
  void showCommandHelp(int command);
  // A track edit; those of one target in a row (typing into a row or the sound field) are one
  // step of undo.
  void edit(const std::function<void(Track&)>& change, EditTarget target = {});
  // The row the fields show takes the four parameter fields, and `command` unless it is -1; a
  // field's edits in a row are one step of undo.
  void storeRow(int command, int field = -1);
  void chooseSoundFile();
  void playWithMusic(int fromRow);
  void setTitle(const QString& title);

  Document& document_;
  UserDialogs& dialogs_;
  MusicPlayer* music_;
  QString noMusic_;
  QListWidget* list_ = nullptr;
  QComboBox* command_ = nullptr;
  std::array<QSpinBox*, 4> fields_{};
  QLabel* fieldsRowLabel_ = nullptr;
  int fieldsRow_ = 0;         // the row whose command and values the fields show
  QLabel* sounds_ = nullptr;  // the music's samples that are Sample generator sounds
  QLineEdit* sound_ = nullptr;
  QLabel* status_ = nullptr;
  QString title_;
  int shownPlayingRow_ = -1;
};

}  // namespace wf::app
