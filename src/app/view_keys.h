#pragma once
// The views take Tab and Shift+Tab as keys of their own (next and previous), instead of moving
// the keyboard focus to the next control.

#include <QKeyEvent>

namespace wf::app {

inline QKeyEvent* tabPress(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return nullptr;
  auto* key = static_cast<QKeyEvent*>(event);
  return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ? key : nullptr;
}

}  // namespace wf::app
