#pragma once
// The 3D view: the frame loop's 640 x 480 picture, read back after each frame and stretched to the
// window. Frames are paced to the display (about 60 a second) while the program is active and
// stop while it is not; the animation clock is time-based, so nothing else depends on the pace.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "render/frame_renderer.h"

namespace wf::app {

class Document;

class View3d : public QWidget {
  Q_OBJECT

 public:
  View3d(Document& document, Device& device, QWidget* parent = nullptr);
  ~View3d() override;

  // Renders one frame now (the timer calls it; tests call it directly).
  void renderFrame();
  // One frame soon, also while the program is inactive: after an edit or a load.
  void scheduleFrame();
  const QImage& picture() const { return picture_; }
  FrameRenderer& renderer() { return *renderer_; }
  // "3d view : angle xz: 0 scene:2 camera:0".
  QString viewTitle() const;
  double angleXz() const { return angleXz_; }

 Q_SIGNALS:
  // After each frame: what the Tracker window shows of playback.
  void frameRendered(const wf::PlaybackState& playback);
  void titleChanged(const QString& title);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void attach();
  void followActivity();

  Document& document_;
  Device& device_;
  std::unique_ptr<FrameRenderer> renderer_;
  QImage picture_;
  QTimer timer_;
  double angleXz_ = 0;
  QString shownTitle_;
  bool frameScheduled_ = false;
};

}  // namespace wf::app
