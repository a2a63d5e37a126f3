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
  Q_EMIT shownChanged(false);
}

void ToolWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  Q_EMIT shownChanged(true);
}

}  // namespace wf::app
