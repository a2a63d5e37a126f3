#pragma once
// The push buttons of the tool windows: found by tests through their object name, explained by
// their tooltip, and never the dialog's default button (Return belongs to the field being typed).

#include <QPushButton>

namespace wf::app {

// Controls carry their command ids as object names, as tests and layouts find them.
inline QString controlName(int id) {
  return QStringLiteral("ctl%1").arg(id);
}

inline QPushButton* toolButton(const QString& text, const QString& objectName, const QString& tip) {
  auto* b = new QPushButton(text);
  b->setObjectName(objectName);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  return b;
}

}  // namespace wf::app
