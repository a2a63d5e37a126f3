/*
 * Plays a workspace as a finished demo in a window of its own. The constructor makes the textures,
 * starts the tracker and then a timer; each tick renders the track at now() into picture_, which
 * paintEvent() scales to the window. now() follows the music if there is any and a plain clock
 * otherwise. Closing the window stops the timer and the tracker before ended() is emitted.
 */
#include "app/player_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "app/frame_pace.h"
#include "app/picture_fit.h"
#include "audio/module_music.h"
#include "render/textures_on_device.h"
#include "timeline/track.h"
#include "workspace/texture_regeneration.h"
#include "workspace/workspace_files.h"

namespace wf::app {

PlayerWindow::PlayerWindow(std::unique_ptr<Workspace> demo, Device& device,
                           audio::ModuleMusic* music, const std::filesystem::path& packFolder,
                           QWidget* parent)
    : QWidget(parent), demo_(std::move(demo)), music_(music) {
  setWindowTitle(QStringLiteral("Wobbleforge demo"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::BlankCursor);
  resize(kBackBufferWidth, kBackBufferHeight);
  // Four bytes a pixel, so rows have no padding and frame() can copy the renderer's words in one
  // block.
  picture_ = QImage(kBackBufferWidth, kBackBufferHeight, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  renderer_ = std::make_unique<FrameRenderer>(*demo_, device);
  // The picture without the editor's helpers: no gizmos, no sun or lamp meshes.
  renderer_->view.clean = true;
  // The textures are made here, through the player's own renderer: "RenderScene" commands draw
  // with it, and each picture is held once, on the device.
  makeTexturesOnTheDevice(*demo_, *renderer_, slotsWithCommands(demo_->textures.store));

  Workspace& ws = *demo_;
  ws.track.editedRow = 0;
  if (music_) {
    // The demo's music with the demo's sounds; the editor's player gets its own back after.
    const audio::ModuleBytes editors = music_->moduleBytes();
    music_->setModuleBytes(audio::withSoundsOf(ws));
    const Result started = ws.tracker.startWithMusic(ws.trackerTargets(), 0, *music_, packFolder);
    // Given back before the result is looked at, so that a failed start also leaves the player
    // with the editor's sounds.
    music_->setModuleBytes(editors);
    if (!started.ok) {
      musicProblem_ = QString::fromStdString(started.message);
      // From here on the demo counts as silent: now() reads clock_ and frame() no longer waits for
      // an end of the music.
      music_ = nullptr;
    }
  } else {
    ws.tracker.start(ws.trackerTargets(), 0);
    musicProblem_ = QStringLiteral("no sound output");
  }
  clock_.start();
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PlayerWindow::frame);
  timer_.start(kFrameIntervalMs);
}

PlayerWindow::~PlayerWindow() {
  // closeEvent() may have stopped the tracker already; this covers a window destroyed without
  // being closed.
  if (demo_->tracker.playing()) demo_->tracker.stop(demo_->trackerTargets());
}

double PlayerWindow::now() const {
  // Both sources give milliseconds: 1.5 seconds played become 1500.
  return music_ ? music_->playedSeconds() * 1000.0 : static_cast<double>(clock_.elapsed());
}

void PlayerWindow::frame() {
  if (music_ && music_->finished()) {
    close();
    return;
  }
  renderer_->renderTick(now());
  const std::vector<uint32_t>& words = renderer_->picture();
  std::memcpy(picture_.bits(), words.data(), words.size() * sizeof(uint32_t));
  update();
}

void PlayerWindow::showOnWholeScreen() {
  setGeometry(screen()->geometry());
  showFullScreen();
}

QRect PlayerWindow::pictureRect() const {
  return fitPicture(rect());
}

void PlayerWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(pictureRect(), picture_);
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PlayerWindow::closeEvent(QCloseEvent* event) {
  timer_.stop();
  if (demo_->tracker.playing()) demo_->tracker.stop(demo_->trackerTargets());
  Q_EMIT ended();
  event->accept();
}

}  // namespace wf::app
