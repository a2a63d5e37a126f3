#pragma once
// The Tracker window ("Tracker (timeline)"): the 1000 rows of the track, the edited row's command
// and parameters, the row edits, the music file, and playback with or without the music. While
// the track plays, the list follows the playing row and the title shows the music's position.

#include <QWidget>
#include <array>
#include <functional>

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
  // A track edit; `finished` false while the user is still typing it (one undo step in the end).
  void edit(const std::function<void(Track&)>& change, bool finished = true);
  void storeFields();
  void finishTyping();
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
  bool typing_ = false;
};

}  // namespace wf::app
