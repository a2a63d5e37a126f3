#include "app/undo_keys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace wf::app {

namespace {

// The text field a focused widget types into: itself, or the one inside a spin box.
QLineEdit* typingField(QObject* focused) {
  if (auto* field = qobject_cast<QLineEdit*>(focused)) return field;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

}  // namespace

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool undo = key->matches(QKeySequence::Undo);
  const bool redo = key->matches(QKeySequence::Redo) ||
                    key->keyCombination() == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  if (!undo && !redo) return false;
  const QLineEdit* field = typingField(watched);
  if (!field) return false;
  const bool ownTyping =
      !field->isReadOnly() && (undo ? field->isUndoAvailable() : field->isRedoAvailable());
  if (ownTyping) return false;
  // Not taken here: the key goes on to the menu's shortcut.
  event->ignore();
  return true;
}

}  // namespace wf::app
