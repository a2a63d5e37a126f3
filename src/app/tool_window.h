#pragma once
// A window inside the main window's work area. Closing one hides it (the Windows menu shows it
// again) instead of destroying what it holds.

#include <QMdiSubWindow>

namespace wf::app {

class ToolWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  ToolWindow(const QString& title, QWidget* content, QSize size, QWidget* parent = nullptr);

 Q_SIGNALS:
  void shownChanged(bool shown);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

}  // namespace wf::app
