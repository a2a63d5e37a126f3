#pragma once
// The demo as its intro would show it: the track played from row 0 with its music, nothing of the
// editor over it, the 640 x 480 picture scaled to the window with black bars where the shapes
// differ. Esc or the end of the music ends it. While the music plays, the track's time is the
// music's own, so a slow frame cannot put picture and sound apart.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "render/frame_renderer.h"

namespace wf::audio {
class ModuleMusic;
}

namespace wf::app {

class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  // Plays `demo` (its textures are made here, through the player's renderer) with its music from
  // `packFolder` on `music` (null: silent). The device's textures become the demo's.
  PlayerWindow(std::unique_ptr<Workspace> demo, Device& device, audio::ModuleMusic* music,
               const std::filesystem::path& packFolder, QWidget* parent = nullptr);
  ~PlayerWindow() override;

  // Why the demo plays without music ("" when it has it).
  const QString& musicProblem() const { return musicProblem_; }
  int row() const { return demo_->tracker.currentRow(); }
  const QImage& picture() const { return picture_; }
  // Full screen; also without a window manager, which would do the resizing.
  void showOnWholeScreen();
  // Where the picture is drawn in the window.
  QRect pictureRect() const;

 Q_SIGNALS:
  void ended();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void frame();
  double now() const;

  std::unique_ptr<Workspace> demo_;
  std::unique_ptr<FrameRenderer> renderer_;
  audio::ModuleMusic* music_;
  QString musicProblem_;
  QImage picture_;
  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace wf::app
