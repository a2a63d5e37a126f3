#pragma once
// The 3D view: the frame loop's 640 x 480 picture, read back after each frame and stretched to the
// window, and the place where the author flies the camera, keeps camera slots, picks and drags
// objects and modifier centres. Frames are paced to the display (about 60 a second) while the
// program is active and stop while it is not; the animation clock is time-based, so nothing else
// depends on the pace. Its keys and mouse are in view_3d_input.cpp.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>

#include "geometry/camera_navigation.h"
#include "geometry/scene.h"
#include "model/changes.h"
#include "model/edit_target.h"
#include "render/frame_renderer.h"

class QMenu;

namespace wf::app {

class Document;
struct EditorState;

class View3d : public QWidget {
  Q_OBJECT

 public:
  View3d(Document& document, Device& device, EditorState& state, QWidget* parent = nullptr);
  ~View3d() override;

  // Renders one frame now (the timer calls it; tests call it directly).
  void renderFrame();
  // One frame soon, also while the program is inactive: after an edit or a load.
  void scheduleFrame();
  const QImage& picture() const { return picture_; }
  FrameRenderer& renderer() { return *renderer_; }
  // While another renderer owns the device (the full-screen player, a video export) the view
  // neither draws, picks nor uploads, so the other has the device and the processor to itself
  // (each renderer's textures are its own). When the last loan is let go the view draws again.
  std::shared_ptr<void> lendDevice();
  // Ctrl+C and Ctrl+V (also in the Edit menu): the selected object with its modifiers kept in
  // the view's clipboard, and pasted behind the last object.
  void copyObject();
  void pasteObject();
  bool deviceLent() const { return loans_ > 0; }
  // The frame loop runs (the program is active and the device is the view's).
  bool drawing() const { return timer_.isActive(); }
  // The window's title: "3d view : angle xz: 45 scene:2 camera:0" and its other forms.
  QString viewTitle() const;
  double angleXz() const { return nav_.angleXz; }
  bool sliding() const { return slideTarget_ >= 0; }
  // The part of the window the picture fills (the status line is below it).
  QRect pictureRect() const;

 Q_SIGNALS:
  // After each frame: what the Tracker window shows of playback.
  void frameRendered(const wf::PlaybackState& playback);
  void titleChanged(const QString& title);
  // The selection changed by picking or "T": with autofocus the material and texture follow.
  void objectPicked();
  void schemeRequested(int scheme);
  // Right clicks: the modifier kinds (plain) or the main menu's Objects menu (with Shift).
  void modifierMenuRequested(const QPoint& at);
  void objectsMenuRequested(const QPoint& at);
  // "E" and "R".
  void modifierStepRequested(int by);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Title { kStart, kMode, kAngle, kCamera };

  void attach();
  void followActivity();
  // Camera edits: the current camera is a view change, the slots are the pack's.
  void moveView(const std::function<void(CameraState&)>& change, Title title = Title::kCamera);
  void editSlots(const std::function<void(CameraState&)>& change);
  void editScene(Changes changes, const std::function<void(SceneTables&)>& change,
                 EditTarget target = {});
  // The camera menu's commands ("write cam to slot", ...), by their texts.
  QMenu* cameraMenu();
  void startSlide(bool forward);
  void stepSlide();
  // A point of the window in the picture's own coordinates (its top left corner is 0, 0).
  QPoint inPicture(QPoint at) const;
  // The back-buffer point under a window point.
  QPoint backBufferPoint(QPoint at) const;
  void pickAt(QPoint at);
  void drag(QPoint at, bool object);
  void updateStatus();
  bool handleCameraKey(int key, bool ctrl);
  bool handleToggleKey(int key);

  Document& document_;
  Device& device_;
  EditorState& state_;
  std::unique_ptr<FrameRenderer> renderer_;
  int loans_ = 0;
  QImage picture_;
  QTimer timer_;
  QTimer rightClickTimer_;  // a right click's menu, unless a double click comes first
  std::function<void()> rightClickMenu_;
  QString shownTitle_;
  bool frameScheduled_ = false;

  CameraNavigation nav_;
  Title title_ = Title::kStart;
  double anchorAngle_ = 0;
  int anchorX_ = 0;
  bool zMode_ = false;
  bool pickArmed_ = false;
  std::bitset<2> held_;  // D (roll) and Space, as the wheel reads them
  std::optional<ObjectCopy> clipboard_;
  // A drag: where it began and what it moves from.
  bool dragging_ = false;
  int drags_ = 0;  // drags begun: each is a step of undo of its own
  QPoint dragStart_;
  SceneObject dragObject_;
  Modifier dragModifier_;
  double dragAngle_ = 0;
  bool dragZMode_ = false;
  // A slide between camera slots, one step per frame.
  int slideTarget_ = -1;
  int slideStep_ = 0;
  // The status line: frame rate and the object under the mouse.
  QString status_;
  QElapsedTimer fpsClock_;
  int framesCounted_ = 0;
  double fps_ = 0;
  std::optional<QPoint> hover_;
  int hovered_ = -1;
  QElapsedTimer hoverClock_;
};

}  // namespace wf::app
