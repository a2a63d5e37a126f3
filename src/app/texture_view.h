#pragma once
// The texture view: the shown stage of the current texture, zoomed and panned, with the stage
// number in its title. It is also a second input surface of the texture editor: keys pick
// operations, the mouse places the position parameters, the wheel turns a parameter while its
// digit is held or zooms, and typing edits the text of a "DrwTxt" command.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <bitset>

#include "model/changes.h"

namespace wf {
class TextureStore;
class TextureEditing;
}  // namespace wf

namespace wf::app {

class Document;

// How the view maps screen pixels to texels: `zoom` texels per 64 screen pixels, panned.
struct TextureViewport {
  int zoom = 64;
  QPoint pan;
  bool blackOutside = false;

  // The W x H picture of `store`'s shown stage, bottom row at the bottom.
  QImage sample(const TextureStore& store, int width, int height) const;
  // The position parameters (0 .. 255 each, y counting from the texture's row 0) under the point
  // (x, y) of a W x H picture, for a texture of edge `size`.
  QPoint positionAt(int x, int y, int width, int height, int size) const;
  // The texel under the point, or (-1, -1) outside the texture.
  QPoint texelAt(int x, int y, int width, int height, int size) const;

 private:
  // The texel position of the bottom-left pixel of a W x H picture and the texels per pixel.
  struct Origin {
    double u, v, step;
  };
  Origin origin(int width, int height, int size) const;
};

class TextureView : public QWidget {
  Q_OBJECT

 public:
  TextureView(Document& document, TextureEditing& editing, QWidget* parent = nullptr);

  const TextureViewport& viewport() const { return viewport_; }
  const QImage& picture() const { return picture_; }
  // "5 texture stage": the stage shown.
  const QString& title() const { return title_; }
  // The picture's size in device pixels: the window less the status line under it.
  QSize pictureSize() const;
  // A point of the window in device pixels, the unit the picture is sampled in.
  QPoint devicePoint(QPointF at) const;

 Q_SIGNALS:
  void titleChanged(const QString& title);
  // F1 to F5: layout scheme 1 to 5.
  void schemeRequested(int scheme);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void refresh();
  void fitZoom();
  void showShownStage();
  void describePixel(QPoint at);

  Document& document_;
  TextureEditing& editing_;  // what the keys, the mouse and the wheel edit
  TextureViewport viewport_;
  QImage picture_;
  QString status_;
  QString title_;
  bool dragging_ = false;
  bool spaceHeld_ = false;
  QPoint dragAnchor_;
  std::bitset<8> digitsHeld_;  // "1" to "7"
};

}  // namespace wf::app
