#include "app/tool_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScrollArea>

namespace wf::app {

ToolWindow::ToolWindow(const QString& title, QWidget* content, QSize size, bool dragByBackground,
                       QWidget* parent)
    : QMdiSubWindow(parent), content_(content), dragByBackground_(dragByBackground) {
  if (dragByBackground) {
    // A dialog made smaller than its controls scrolls instead of cutting them off, so schemes
    // can tile small screens. Its background drags the window (the filter below).
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setWidget(scroll);
    content->installEventFilter(this);
  } else {
    setWidget(content);
  }
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(size);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void ToolWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  if (!event->spontaneous()) Q_EMIT shownChanged(true);
}

void ToolWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    Q_EMIT pinToggled();
  }
}

void ToolWindow::enterEvent(QEnterEvent* event) {
  QMdiSubWindow::enterEvent(event);
  Q_EMIT pointerEntered();
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != content_ || !dragByBackground_) return QMdiSubWindow::eventFilter(watched, event);
  // Cast only once the type says it is a mouse event: every other event passes here too.
  const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse()->button() != Qt::LeftButton) break;
      dragging_ = true;
      dragOffset_ = mouse()->globalPosition().toPoint() - pos();
      return true;
    case QEvent::MouseMove:
      if (!dragging_) break;
      move(mouse()->globalPosition().toPoint() - dragOffset_);
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      break;
    default:
      break;
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  QMdiSubWindow::hideEvent(event);
  // A minimized main window hides its children too; that is no choice of the user's.
  if (!event->spontaneous() && !isMinimized()) Q_EMIT shownChanged(false);
}

}  // namespace wf::app
