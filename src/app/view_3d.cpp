/*
 * Draws the 3D scene into an image, paints it above a status line, and offers the camera moves.
 * Edits go through document_.apply(); the document's changed signal, or the helper that made the
 * edit, then asks for a frame with scheduleFrame(), while a timer draws continuously as long as
 * the program is active. renderFrame() is the one place that advances a slide, renders, copies the
 * picture and reports the result. It does nothing without a renderer, as during a workspace load,
 * or while the device is lent.
 */
#include "app/view_3d.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <cstring>

#include "app/document.h"
#include "app/editor_state.h"
#include "app/frame_pace.h"
#include "app/picture_fit.h"
#include "app/view_keys.h"

namespace wf::app {

namespace {
constexpr int kStatusHeight = 18;
// A slide runs t = 0, 0.05, ... 0.95 and then lands on the slot.
constexpr int kSlideSteps = 20;
constexpr int kHoverIntervalMs = 100;
}  // namespace

View3d::View3d(Document& document, Device& device, EditorState& state, QWidget* parent)
    : QWidget(parent), document_(document), device_(device), state_(state) {
  setMinimumSize(160, 120 + kStatusHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Mouse moves have to arrive without a button held down, or nothing would be known about the
  // object under the mouse.
  setMouseTracking(true);
  watchTabKeys(this);
  picture_ = QImage(kBackBufferWidth, kBackBufferHeight, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  attach();
  // The renderer refers to the workspace, so it is dropped before that workspace goes away and
  // made anew by attach() afterwards. In between, the null pointer keeps renderFrame() and the
  // texture upload from running.
  connect(&document_, &Document::workspaceAboutToBeReplaced, this, [this] { renderer_.reset(); });
  connect(&document_, &Document::workspaceReplaced, this, &View3d::attach);
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    // The texture being made is shown on the objects as it is made.
    if (renderer_ && !deviceLent() && (changes & (kPreviewChanged | kTextureChanged)) != 0) {
      renderer_->uploadCurrentTexture();
    }
    if (changes & kScenesChanged) title_ = Title::kCamera;
    // An inactive program still shows every edit: one frame follows each change.
    scheduleFrame();
  });
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &View3d::renderFrame);
  rightClickTimer_.setSingleShot(true);
  connect(&rightClickTimer_, &QTimer::timeout, this, [this] { rightClickMenu_(); });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &View3d::followActivity);
  fpsClock_.start();
  hoverClock_.start();
  followActivity();
  scheduleFrame();
}

View3d::~View3d() = default;

// Joins requests: ten changes before the event loop runs again give one frame. The flag is cleared
// before drawing, so that a change made during the frame, such as a step of a slide, can ask for
// the next one.
void View3d::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    frameScheduled_ = false;
    renderFrame();
  });
}

void View3d::attach() {
  // The renderer works on the workspace object itself, which a load replaces.
  renderer_ = std::make_unique<FrameRenderer>(document_.frameWorkspace(), device_);
}

void View3d::followActivity() {
  // An inactive program draws nothing: an unlimited loop would keep a core busy for nobody.
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive ||
                      QGuiApplication::platformName() == QLatin1String("offscreen");
  if (active && !deviceLent() && !timer_.isActive()) timer_.start(kFrameIntervalMs);
  if (!active) timer_.stop();
}

// Stops drawing until the last copy of the returned pointer is gone. The pointer itself is null:
// it is there to be held, and its deleter ends the loan. With two loans the first return brings
// the count from 2 to 1 and nothing happens; the second brings it to 0, and the timer and a frame
// start again. The QPointer covers a loan that outlives the view.
std::shared_ptr<void> View3d::lendDevice() {
  ++loans_;
  // The frame timer stops meanwhile: nothing would be drawn, and the other renderer has the
  // processor to itself.
  timer_.stop();
  return std::shared_ptr<void>(nullptr, [view = QPointer<View3d>(this)](void*) {
    if (!view || --view->loans_ > 0) return;
    view->followActivity();
    view->scheduleFrame();
  });
}

void View3d::renderFrame() {
  if (!renderer_ || deviceLent()) return;
  // The camera moves before the frame is drawn, so each step of a slide is seen in its own frame.
  if (sliding()) stepSlide();
  const PlaybackState playback = renderer_->renderTick(document_.frameTime());
  // The image has four bytes a pixel and so no padding between rows, which lets one copy fill it.
  // The picture must not hold more words than the image has pixels.
  const std::vector<uint32_t>& words = renderer_->picture();
  // The read-back words are 0xAARRGGBB, row 0 at the top: the layout of QImage::Format_RGB32.
  std::memcpy(picture_.bits(), words.data(), words.size() * sizeof(uint32_t));
  ++framesCounted_;
  if (fpsClock_.elapsed() >= 1000) {
    // The rate uses the time that really passed: 30 frames in 1200 ms give 25. restart() returns
    // that time and begins the next count at once.
    fps_ = framesCounted_ * 1000.0 / static_cast<double>(fpsClock_.restart());
    framesCounted_ = 0;
  }
  // The object under the mouse, a few times a second: picking draws a frame of its own.
  if (hover_ && hoverClock_.elapsed() >= kHoverIntervalMs && !dragging_) {
    hoverClock_.restart();
    const QPoint p = backBufferPoint(*hover_);
    hovered_ = renderer_->pick(p.x(), p.y());
  }
  updateStatus();
  update();
  const QString title = viewTitle();
  if (title != shownTitle_) {
    shownTitle_ = title;
    Q_EMIT titleChanged(title);
  }
  Q_EMIT frameRendered(playback);
}

QString View3d::viewTitle() const {
  const Workspace& ws = document_.workspace();
  const int angle = static_cast<int>(nav_.angleXz);
  switch (title_) {
    case Title::kStart:
      return QStringLiteral("3d view: normal mode");
    case Title::kMode: {
      // The view mode is used as an index, so the names must stay in the order of its values.
      const char* modes[] = {"normal mode", "upview", "bottomview"};
      return QStringLiteral("3d view : %1")
          .arg(QString::fromLatin1(modes[static_cast<int>(ws.cameras.viewMode)]));
    }
    case Title::kAngle:
      return QStringLiteral("3d view | angle xz: %1").arg(angle);
    case Title::kCamera:
      break;
  }
  return QStringLiteral("3d view : angle xz: %1 scene:%2 camera:%3")
      .arg(angle)
      .arg(ws.scenes.currentScene)
      .arg(ws.cameras.currentSlot);
}

void View3d::updateStatus() {
  const Workspace& ws = document_.workspace();
  const Scene& scene = ws.scenes.current();
  QString under = QStringLiteral("\u2014");
  // The number comes from an earlier pick, and the scene may have lost objects since; a number
  // outside the current scene shows the dash.
  if (hovered_ >= 0 && hovered_ < scene.objectCount) {
    under = QStringLiteral("%1:%2").arg(hovered_).arg(
        QString::fromLatin1(objectKindName(scene.objects[hovered_].kind).data()));
  }
  QString mode;
  // One hint fits, so the order decides: choosing a control object comes before an armed pick, and
  // that before Z mode.
  if (state_.pickingControlObject) {
    mode = QStringLiteral("  \u00b7  click the control object");
  } else if (pickArmed_) {
    mode = QStringLiteral("  \u00b7  click to pick");
  } else if (zMode_) {
    mode = QStringLiteral("  \u00b7  Z mode");
  }
  status_ =
      QStringLiteral("%1 fps  \u00b7  scene %2  \u00b7  camera %3  \u00b7  under the mouse: %4%5")
          .arg(fps_, 0, 'f', 0)
          .arg(ws.scenes.currentScene)
          .arg(ws.cameras.currentSlot)
          .arg(under, mode);
}

QRect View3d::pictureRect() const {
  // The strip for the status line is taken off first, so a height of 138 leaves 120 for the
  // picture. At least one pixel stays, however low the window is.
  return fitPicture(QRect(0, 0, width(), std::max(1, height() - kStatusHeight)));
}

QPoint View3d::inPicture(QPoint at) const {
  return at - pictureRect().topLeft();
}

// Scales a window position to the rendered picture: in a rectangle half as wide as the back
// buffer, x = 10 becomes 20. Positions on the black border are clamped to the nearest edge pixel,
// so the result is always a valid pixel.
QPoint View3d::backBufferPoint(QPoint at) const {
  const QRect r = pictureRect();
  const QPoint p = inPicture(at);
  return {std::clamp(p.x() * kBackBufferWidth / r.width(), 0, kBackBufferWidth - 1),
          std::clamp(p.y() * kBackBufferHeight / r.height(), 0, kBackBufferHeight - 1)};
}

void View3d::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // At its own shape in the picture's part of the window, with a black border around it.
  const int pictureHeight = std::max(1, height() - kStatusHeight);
  painter.fillRect(QRect(0, 0, width(), pictureHeight), Qt::black);
  painter.drawImage(pictureRect(), picture_);
  const QRect line(0, pictureHeight, width(), height() - pictureHeight);
  painter.fillRect(line, palette().window());
  painter.setPen(palette().windowText().color());
  painter.drawText(line.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, status_);
}

// Changes the current view and reports kViewChanged, whereas editSlots() reports kCamerasChanged.
// The title is set after the edit, because the changed handler may set it too and would otherwise
// win.
void View3d::moveView(const std::function<void(CameraState&)>& change, Title title) {
  document_.apply(kViewChanged, [&](Workspace& ws) { change(ws.cameras); });
  title_ = title;
  scheduleFrame();
}

void View3d::editSlots(const std::function<void(CameraState&)>& change) {
  document_.apply(kCamerasChanged, [&](Workspace& ws) { change(ws.cameras); });
  title_ = Title::kCamera;
  scheduleFrame();
}

void View3d::editScene(Changes changes, const std::function<void(SceneTables&)>& change,
                       EditTarget target) {
  document_.apply(
      changes, [&](Workspace& ws) { change(ws.scenes); }, target);
}

void View3d::startSlide(bool forward) {
  // A request during a slide is dropped, so the slide under way reaches the slot it was started
  // for.
  if (sliding()) return;
  slideTarget_ = slideTarget(document_.workspace().cameras, forward);
  slideStep_ = 0;
  scheduleFrame();
}

void View3d::stepSlide() {
  // One step per frame: the window keeps painting and answering; other input waits.
  const int target = slideTarget_;
  if (slideStep_ < kSlideSteps) {
    // Steps 0 to 19 give t from 0 to 0.95; step 5, for example, gives 0.25. The call after them
    // lands on the slot, so a slide takes 21 frames.
    const double t = slideStep_ * (1.0 / kSlideSteps);
    moveView([&](CameraState& c) { c.current = slideCamera(c, target, t); });
    ++slideStep_;
    return;
  }
  // Resetting the member ends the slide; the last move uses the copy taken above, which still
  // names the slot.
  slideTarget_ = -1;
  moveView([&](CameraState& c) { finishSlide(c, target); });
}

QMenu* View3d::cameraMenu() {
  auto* menu = new QMenu(QStringLiteral("camera"), this);
  // Each call makes a new menu that deletes itself when closed, so the caller must not keep the
  // pointer after that.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const struct {
    const char* text;
    std::function<void()> run;
  } items[] = {
      {"write cam to slot", [this] { editSlots(writeCameraToSlot); }},
      {"next cam", [this] { moveView(nextCamera); }},
      {"previous cam", [this] { moveView(previousCamera); }},
      {"slide to next cam", [this] { startSlide(true); }},
      {"slide to previos cam", [this] { startSlide(false); }},
      {"zoom: max (ctrl+1)",
       [this] { moveView([](CameraState& c) { c.current.scale = kZoomPresets[0]; }); }},
      {"zoom: middle (ctrl+2)",
       [this] { moveView([](CameraState& c) { c.current.scale = kZoomPresets[1]; }); }},
      {"zoom 25% (ctrl+3)",
       [this] { moveView([](CameraState& c) { c.current.scale = kZoomPresets[2]; }); }},
      {"zoom: min (ctrl+4)",
       [this] { moveView([](CameraState& c) { c.current.scale = kZoomPresets[3]; }); }},
  };
  for (const auto& item : items) {
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    // The connection keeps its own copy of the function, which outlives the local table.
    connect(action, &QAction::triggered, this, item.run);
  }
  return menu;
}

}  // namespace wf::app
