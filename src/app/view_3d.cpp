#include "app/view_3d.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "app/document.h"

namespace wf::app {

namespace {
// One frame per display refresh at 60 Hz.
constexpr int kFrameIntervalMs = 16;
}  // namespace

View3d::View3d(Document& document, Device& device, QWidget* parent)
    : QWidget(parent), document_(document), device_(device) {
  setMinimumSize(160, 120);
  setFocusPolicy(Qt::StrongFocus);
  picture_ = QImage(kBackBufferWidth, kBackBufferHeight, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  attach();
  connect(&document_, &Document::workspaceAboutToBeReplaced, this, [this] { renderer_.reset(); });
  connect(&document_, &Document::workspaceReplaced, this, &View3d::attach);
  // An inactive program still shows every edit: one frame follows each change.
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    // The texture being made is shown on the objects as it is made.
    if (renderer_ && (changes & (kPreviewChanged | kTextureChanged)) != 0) {
      renderer_->uploadCurrentTexture();
    }
    scheduleFrame();
  });
  connect(&document_, &Document::workspaceReplaced, this, &View3d::scheduleFrame);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &View3d::renderFrame);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &View3d::followActivity);
  followActivity();
  scheduleFrame();
}

void View3d::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    frameScheduled_ = false;
    renderFrame();
  });
}

View3d::~View3d() = default;

void View3d::attach() {
  // The renderer works on the workspace object itself, which a load replaces.
  renderer_ = std::make_unique<FrameRenderer>(document_.frameWorkspace(), device_);
}

void View3d::followActivity() {
  // An inactive program draws nothing: an unlimited loop would keep a core busy for nobody.
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive ||
                      QGuiApplication::platformName() == QLatin1String("offscreen");
  if (active && !timer_.isActive()) timer_.start(kFrameIntervalMs);
  if (!active) timer_.stop();
}

void View3d::renderFrame() {
  if (!renderer_) return;
  const PlaybackState playback = renderer_->renderTick(document_.frameTime());
  const std::vector<uint32_t>& words = renderer_->picture();
  // The read-back words are 0xAARRGGBB, row 0 at the top: the layout of QImage::Format_RGB32.
  std::memcpy(picture_.bits(), words.data(), words.size() * sizeof(uint32_t));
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
  return QStringLiteral("3d view : angle xz: %1 scene:%2 camera:%3")
      .arg(static_cast<int>(angleXz_))
      .arg(ws.scenes.currentScene)
      .arg(ws.cameras.currentSlot);
}

void View3d::keyPressEvent(QKeyEvent* event) {
  // Backspace is the 3D view's undo key.
  if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
    document_.undo();
    return;
  }
  QWidget::keyPressEvent(event);
}

void View3d::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Stretched to the whole window, as the back buffer is presented.
  painter.drawImage(rect(), picture_);
}

}  // namespace wf::app
