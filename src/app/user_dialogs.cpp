#include "app/user_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace wf::app {

QString NativeDialogs::openFile(const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, title, {}, filter);
}

QString NativeDialogs::saveFile(const QString& title, const QString& filter,
                                const QString& suggestedName) {
  return QFileDialog::getSaveFileName(parent_, title, suggestedName, filter);
}

bool NativeDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

UserDialogs::Unsaved NativeDialogs::askUnsaved(const QString& text) {
  const auto answer = QMessageBox::warning(
      parent_, QStringLiteral("Wobbleforge"), text,
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return Unsaved::kSave;
  if (answer == QMessageBox::Discard) return Unsaved::kDiscard;
  return Unsaved::kCancel;
}

void NativeDialogs::inform(const QString& caption, const QString& text) {
  QMessageBox::information(parent_, caption, text);
}

QColor NativeDialogs::chooseColor(const QString& title, const QColor& initial) {
  // The dialog keeps its custom colours for the whole run.
  return QColorDialog::getColor(initial, parent_, title);
}

void NativeDialogs::warn(const QString& caption, const QString& text) {
  QMessageBox::warning(parent_, caption, text);
}

}  // namespace wf::app
