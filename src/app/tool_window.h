#pragma once
// A window inside the main window's work area. Closing one hides it (the Windows menu shows it
// again) instead of destroying what it holds.

#include <QMdiSubWindow>

namespace wf::app {

class ToolWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  // `dragByBackground`: dialogs move when their background is dragged; views keep the mouse.
  ToolWindow(const QString& title, QWidget* content, QSize size, bool dragByBackground,
             QWidget* parent = nullptr);

 Q_SIGNALS:
  void shownChanged(bool shown);
  // The pointer came over the window (windows autofocus takes the keyboard there).
  void pointerEntered();
  // The minimize button was pressed: tool windows do not minimize, they pin or unpin instead.
  void pinToggled();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  // Dragging the window's background moves the window, as dragging its title does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* content_;
  bool dragByBackground_;
  QPoint dragOffset_;
  bool dragging_ = false;
};

}  // namespace wf::app
