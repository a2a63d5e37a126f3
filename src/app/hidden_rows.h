#pragma once
// Parameter rows that show and hide with the operation chosen keep their place while hidden, so
// the buttons below them never move under the pointer.

#include <QSizePolicy>
#include <QWidget>
#include <initializer_list>

namespace wf::app {

inline void keepPlaceWhenHidden(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
}

}  // namespace wf::app
