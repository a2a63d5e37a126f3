/*
 * Samples the shown stage of the working texture into a cached picture, and turns keys, mouse and
 * wheel into edits of the current operation. refresh() fills the cache through the viewport and
 * paintEvent() only copies it, so a change of zoom, pan, size or stage shows only after a refresh.
 * Edits go out through TextureEditing and Document, and the document's changed signal brings
 * redraws back. Pointer positions become device pixels before the viewport sees them, and texture
 * rows count upwards while screen rows count downwards.
 */
#include "app/texture_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/document.h"
#include "app/texture_editor.h"
#include "app/view_keys.h"
#include "texgen/texture_operations.h"

namespace wf::app {

namespace {

constexpr int kStatusHeight = 18;
// Degrees to radians: 45 times this is 0.785.
constexpr double kAngleFactor = 0.017444444444444446;
constexpr int kZoomStep = 10;

// The keys that pick an operation.
struct OperationKey {
  int key;
  int operation;
};
constexpr OperationKey kOperationKeys[] = {
    {Qt::Key_A, kOpAddParticle}, {Qt::Key_B, kOpBlur},        {Qt::Key_C, kOpCrossFade},
    {Qt::Key_D, kOpMap2dPShift}, {Qt::Key_J, kOpAdjustColor}, {Qt::Key_L, kOpLenz},
    {Qt::Key_M, kOpMixer},       {Qt::Key_N, kOpAddNoise},    {Qt::Key_S, kOpPShift},
    {Qt::Key_T, kOpTwirl},       {Qt::Key_Z, kOpRotorZoom},
};

// Zoom stays within 1 .. 255: positions under the mouse divide by it.
int wrapZoom(int zoom) {
  // Stepping past one end lands on the other: 250 + 10 gives 1, and 1 - 10 gives 255.
  if (zoom > 255) return 1;
  if (zoom < 1) return 255;
  return zoom;
}

}  // namespace

// Puts the texture's middle near the picture's middle: e and f are both about 0.00773, so at zoom
// 64 each pixel of width takes about 0.495 texel off `half`. A 256 texel edge in a 256 pixel
// picture starts at u = 128 - 126.7 = 1.3 with step 1. Pan counts texels; its y is added because v
// grows upwards.
TextureViewport::Origin TextureViewport::origin(int width, int height, int size) const {
  const int half = size / 2;
  const double e = 0.0109375 * std::sin(45 * kAngleFactor);
  const double f = 0.0109375 * std::cos(45 * kAngleFactor);
  return {half - static_cast<double>(width) * zoom * e - pan.x(),
          half - static_cast<double>(height) * zoom * f + pan.y(), zoom / 64.0};
}

QImage TextureViewport::sample(const TextureStore& store, int width, int height) const {
  QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  const int size = store.working.size;
  const uint32_t outside = blackOutside ? 0u : 0x80808080u;
  const auto* texels = store.shownPixels();
  const Origin o = origin(width, height, size);
  const double step = o.step, u0 = o.u;
  double v = o.v;
  // Row 0 of the sampling is the bottom row of the picture.
  for (int r = 0; r < height; ++r, v += step) {
    auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(height - 1 - r));
    // The range is tested on the doubles, before the casts: a negative value must not become an
    // unsigned index.
    const bool rowInside = v >= 0 && v < size;
    double u = u0;
    for (int x = 0; x < width; ++x, u += step) {
      if (rowInside && u >= 0 && u < size) {
        std::memcpy(&line[x],
                    texels + 4 * (static_cast<std::size_t>(v) * size + static_cast<std::size_t>(u)),
                    4);
      } else {
        line[x] = outside;
      }
    }
  }
  return picture;
}

// h is half the texture's edge in screen pixels, so h - width / 2 + x counts from its left edge,
// and * 256 / size gives textures of every size the same range. Size 128, zoom 64, no pan, a 400 x
// 400 picture and the point (200, 200): h = 64, tx = 64 * 256 / 128 = 128, ty = -128 + 255 = 127.
// Points beside the texture clamp to its edge.
QPoint TextureViewport::positionAt(int x, int y, int width, int height, int size) const {
  const int h = (size * 64 / zoom) / 2;
  const int tx = (((h - width / 2 + x) * zoom) / 64 - pan.x()) * 256 / size;
  const int ty = (pan.y() - ((h - height / 2 + y) * zoom) / 64) * 256 / size + 255;
  return {std::clamp(tx, 0, 255), std::clamp(ty, 0, 255)};
}

// Shares origin and step with sample(), so it names the texel drawn there. The test comes before
// the casts, since -0.5 would truncate to a valid 0.
QPoint TextureViewport::texelAt(int x, int y, int width, int height, int size) const {
  const Origin o = origin(width, height, size);
  const double u = o.u + x * o.step;
  const double v = o.v + (height - 1 - y) * o.step;
  if (u < 0 || u >= size || v < 0 || v >= size) return {-1, -1};
  return {static_cast<int>(u), static_cast<int>(v)};
}

TextureView::TextureView(Document& document, TextureEditing& editing, QWidget* parent)
    : QWidget(parent), document_(document), editing_(editing) {
  setMinimumSize(64, 64);
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a button must arrive too: they keep the status line current.
  setMouseTracking(true);
  watchTabKeys(this);
  // paintEvent() covers the whole widget with picture and status line, so Qt need not clear it
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setToolTip(QStringLiteral(
      "Space + drag: pan \u00b7 wheel: zoom \u00b7 1\u20137 + wheel: that parameter \u00b7 "
      "drag: place x and y \u00b7 double click: OK \u00b7 Tab: next operation \u00b7 0, 8, 9: "
      "zoom 1:1, fit, window to texture \u00b7 W: black outside"));
  connect(&document_, &Document::changed, this, [this](Changes changes) {
    if (changes & (kTextureChanged | kPreviewChanged | kSelectionChanged)) refresh();
  });
  // Nothing can be connected to titleChanged yet, so the first title has to be read through
  // title().
  refresh();
}

QSize TextureView::pictureSize() const {
  // In device pixels: at 200 % scaling one texel at zoom 64 is one pixel of the screen, sharp.
  const double ratio = devicePixelRatioF();
  // The status height is in logical pixels and comes off before scaling; a window lower than the
  // status line still gets one row.
  return {static_cast<int>(width() * ratio),
          std::max(1, static_cast<int>((height() - kStatusHeight) * ratio))};
}

QPoint TextureView::devicePoint(QPointF at) const {
  return (at * devicePixelRatioF()).toPoint();
}

void TextureView::refresh() {
  const TextureStore& store = document_.workspace().textures.store;
  const QSize s = pictureSize();
  picture_ = viewport_.sample(store, s.width(), s.height());
  picture_.setDevicePixelRatio(devicePixelRatioF());
  update();
  const QString title = QStringLiteral("%1 texture stage").arg(store.working.shownStage);
  if (title != title_) {
    title_ = title;
    Q_EMIT titleChanged(title_);
  }
}

void TextureView::resizeEvent(QResizeEvent*) {
  refresh();
}

void TextureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  const int pictureHeight = static_cast<int>(picture_.deviceIndependentSize().height());
  const QRect statusLine(0, pictureHeight, width(), height() - pictureHeight);
  painter.fillRect(statusLine, palette().window());
  painter.setPen(palette().windowText().color());
  painter.drawText(statusLine.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, status_);
}

void TextureView::showShownStage() {
  document_.apply(kPreviewChanged, [](Workspace& ws) {
    ws.textures.store.working.shownStage = ws.textures.store.lastStage();
  });
}

void TextureView::describePixel(QPoint at) {
  const TextureStore& store = document_.workspace().textures.store;
  const QSize s = pictureSize();
  const QPoint texel = viewport_.texelAt(at.x(), at.y(), s.width(), s.height(), store.working.size);
  if (texel.x() < 0) {
    status_ = QStringLiteral("zoom %1").arg(viewport_.zoom);
  } else {
    const uint8_t* p = store.shownPixels() +
                       4 * (static_cast<std::size_t>(texel.y()) * store.working.size + texel.x());
    // Texel bytes lie in the order B, G, R, A, hence the indices 2, 1, 0, 3.
    status_ = QStringLiteral("x %1 y %2  R %3 G %4 B %5 A %6")
                  .arg(texel.x())
                  .arg(texel.y())
                  .arg(p[2])
                  .arg(p[1])
                  .arg(p[0])
                  .arg(p[3]);
  }
  update();
}

bool TextureView::eventFilter(QObject* watched, QEvent* event) {
  if (QKeyEvent* tab = tabPressFor(this, watched, event)) {
    keyPressEvent(tab);
    // Returning true ends the event here, so Qt does not also move the focus.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TextureView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // This test stands first and returns for every key, so no shortcut below, not even Tab or Space,
  // acts while text is typed.
  if (editing_.operation() == kOpDrwTxt) {
    // While "DrwTxt" is chosen, keys type its text.
    if (key == Qt::Key_Backspace) {
      editing_.typeText(0, true);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
      editing_.typeText(event->text().at(0).toLatin1(), false);
    }
    return;
  }
  if (key >= Qt::Key_1 && key <= Qt::Key_7) {
    digitsHeld_.set(key - Qt::Key_0);
    return;
  }
  const int size = document_.workspace().textures.store.working.size;
  const bool live = document_.workspace().textures.liveMode;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    return editing_.pickNextOperation(key == Qt::Key_Backtab ||
                                      (event->modifiers() & Qt::ControlModifier));
  }
  switch (key) {
    case Qt::Key_Space:
      // Auto-repeat would otherwise put the open hand back over the closed hand of a running drag.
      if (!event->isAutoRepeat()) {
        spaceHeld_ = true;
        setCursor(Qt::OpenHandCursor);
      }
      return;
    case Qt::Key_0:
      viewport_.zoom = 64;
      if (!live) refresh();
      return;
    case Qt::Key_8:
      return fitZoom();
    case Qt::Key_9:
      if (QWidget* frame = parentWidget()) {
        // The window's frame around the picture: the status line and the title bar.
        frame->resize(size + 20, size + 60);
      }
      // The frame must have its new size by now, because fitZoom() derives the zoom from it.
      refresh();
      return fitZoom();
    case Qt::Key_W:
      viewport_.blackOutside = !viewport_.blackOutside;
      if (!live) refresh();
      return;
    default:
      break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
    Q_EMIT schemeRequested(key - Qt::Key_F1 + 1);
    return;
  }
  for (const OperationKey& k : kOperationKeys) {
    if (k.key == key) return editing_.pickOperation(k.operation);
  }
  QWidget::keyPressEvent(event);
}

void TextureView::fitZoom() {
  const int size = document_.workspace().textures.store.working.size;
  const QWidget* frame = parentWidget() ? parentWidget() : this;
  // The texture's edge takes about two thirds of the shorter side: size 256 in a 276 x 316 frame
  // gives 24576 / 277, zoom 88, or some 186 pixels. The + 1 keeps the divisor above zero.
  const int m = std::min(frame->width(), frame->height());
  viewport_.zoom = std::clamp(static_cast<int>(size * 1.5 * 64 / (m + 1)), 1, 255);
  refresh();
}

void TextureView::keyReleaseEvent(QKeyEvent* event) {
  // Repeats of a held key can send releases too; they must not clear a digit or end the space
  // state.
  if (event->isAutoRepeat()) return;
  const int key = event->key();
  if (key >= Qt::Key_1 && key <= Qt::Key_7) digitsHeld_.reset(key - Qt::Key_0);
  if (key == Qt::Key_Space) {
    // A drag already begun goes on until the left button is released; only its start needs Space.
    spaceHeld_ = false;
    unsetCursor();
  }
}

void TextureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  showShownStage();
  if (!dragging_ && spaceHeld_) {
    dragging_ = true;
    // Anchoring at pointer minus pan prevents a jump: with pan (10, 0), a press at (100, 80)
    // stores (90, 80), and moving to (120, 80) gives pan (30, 0).
    dragAnchor_ = devicePoint(event->position()) - viewport_.pan;
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  // A plain click places the position just as a drag does.
  mouseMoveEvent(event);
}

void TextureView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  if (spaceHeld_) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();
  }
}

void TextureView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Qt delivers the first click as an ordinary press, so the position is already placed when OK
  // follows.
  showShownStage();
  editing_.pressOk();
}

void TextureView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = devicePoint(event->position());
  const bool leftOnly = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
  const bool live = document_.workspace().textures.liveMode;
  if (dragging_) {
    viewport_.pan = at - dragAnchor_;
    refresh();
  } else if (leftOnly && !spaceHeld_) {
    if (takesPosition(editing_.operation())) {
      const QSize s = pictureSize();
      const QPoint p = viewport_.positionAt(at.x(), at.y(), s.width(), s.height(),
                                            document_.workspace().textures.store.working.size);
      // In live texture mode the frames run the list anyway: only the values are set.
      editing_.setPosition(p.x(), p.y(), !live);
    }
  }
  describePixel(at);
}

void TextureView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  for (int row = 1; row <= 7; ++row) {
    // With several digits held the lowest row wins, and the zoom stays as it is.
    if (digitsHeld_.test(row)) return editing_.turnParameter(row, delta);
  }
  // Turning the wheel up raises the texels per pixel, so the texture looks smaller.
  viewport_.zoom = wrapZoom(viewport_.zoom + (delta > 0 ? kZoomStep : -kZoomStep));
  refresh();
  describePixel(devicePoint(event->position()));
}

}  // namespace wf::app
