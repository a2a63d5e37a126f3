#pragma once
// Ctrl+Z and Ctrl+Shift+Z undo and redo the workspace wherever the keyboard is, unless the focused
// text field has typing of its own to take back: a field keeps its own undo while there is some,
// and hands the keys on once there is none. Without this, a number field that merely holds the
// cursor (the next field, clicked after typing into one) takes the keys and does nothing.

#include <QObject>

namespace wf::app {

// Installed on the application, it sees every key before the field holding the focus does.
class UndoKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace wf::app
