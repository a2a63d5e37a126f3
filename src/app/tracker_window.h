#pragma once
// The Tracker window ("Tracker (timeline)"): the 1000 rows of the track, the edited row's command
// and parameters, the row edits, the music file, and playback with or without the music. While
// the track plays, the list follows the playing row and the title shows the music's position.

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
  // A track edit; those of one target in a row (typing into a row or the sound field) are one
  // step of undo.
  void edit(const std::function<void(Track&)>& change, EditTarget target = {});
  // The edited row takes the four parameter fields, and `command` unless it is -1.
  void storeRow(int command, EditTarget target);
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
  QLineEdit* sound_ = nullptr;
  QLabel* status_ = nullptr;
  QString title_;
  int shownPlayingRow_ = -1;
};

}  // namespace wf::app
