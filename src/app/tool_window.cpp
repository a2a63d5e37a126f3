#include "app/tool_window.h"

#include <QCloseEvent>

namespace wf::app {

ToolWindow::ToolWindow(const QString& title, QWidget* content, QSize size, QWidget* parent)
    : QMdiSubWindow(parent) {
  setWidget(content);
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

void ToolWindow::hideEvent(QHideEvent* event) {
  QMdiSubWindow::hideEvent(event);
  // A minimized main window hides its children too; that is no choice of the user's.
  if (!event->spontaneous() && !isMinimized()) Q_EMIT shownChanged(false);
}

}  // namespace wf::app
