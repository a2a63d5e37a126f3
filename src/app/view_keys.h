#pragma once
// The views take Tab, Shift+Tab and Ctrl+Tab as keys of their own (next and previous), instead of
// moving the keyboard focus to the next control or cycling the work area's windows. The work
// area watches every key of the program for Ctrl+Tab, so a view watches them too, from a filter
// on the application installed after the work area's (filters installed later run first), and
// takes the Tab presses sent to itself.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace wf::app {

inline QKeyEvent* tabPressFor(const QWidget* view, const QObject* receiver, QEvent* event) {
  if (receiver != view || event->type() != QEvent::KeyPress) return nullptr;
  auto* key = static_cast<QKeyEvent*>(event);
  return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ? key : nullptr;
}

// Called from a view's constructor, once the work area exists.
inline void watchTabKeys(QWidget* view) {
  QCoreApplication::instance()->installEventFilter(view);
}

}  // namespace wf::app
