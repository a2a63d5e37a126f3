/*
 * Puts the editor's questions to the user through Qt's standard dialogs and turns the answers into
 * the interface's own values. File dialogs share folder_, which sets where they open and follows
 * each chosen file. Closing a question counts as its least drastic answer: cancel, or later.
 * Progress is an object whose lifetime is that of its dialog.
 */
#include "app/user_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace wf::app {

QString NativeDialogs::withAllFiles(const QString& filter) {
  // Qt separates the filters of a file dialog with two semicolons, so the addition becomes one
  // more choice after the caller's.
  return filter + QStringLiteral(";;All files (*)");
}

void NativeDialogs::remember(const QString& chosen) {
  // A cancelled dialog gives an empty name and must not change the folder. Choosing "/music/a.xm"
  // makes it "/music".
  if (!chosen.isEmpty()) folder_ = QFileInfo(chosen).absolutePath();
}

QString NativeDialogs::openFile(const QString& title, const QString& filter) {
  const QString chosen =
      QFileDialog::getOpenFileName(parent_, title, folder_, withAllFiles(filter));
  remember(chosen);
  return chosen;
}

QString NativeDialogs::saveFile(const QString& title, const QString& filter,
                                const QString& suggestedName) {
  // A bare name is proposed in the folder the dialog opens in.
  const QString start = suggestedName.isEmpty() || QFileInfo(suggestedName).isAbsolute()
                            ? (suggestedName.isEmpty() ? folder_ : suggestedName)
                            : QDir(folder_).filePath(suggestedName);
  const QString chosen = QFileDialog::getSaveFileName(parent_, title, start, withAllFiles(filter));
  remember(chosen);
  return chosen;
}

bool NativeDialogs::confirm(const QString& caption, const QString& text) {
  // Cancel is the default button, so Return alone doesn't confirm.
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

UserDialogs::Kept NativeDialogs::askRestore(const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Restore work"), text,
                  QMessageBox::NoButton, parent_);
  QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
  box.addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  box.exec();
  // The box has buttons of its own, so the answer is found by comparing the clicked button.
  // Closing the box counts as the reject button, "Later", and falls through to the last return.
  if (box.clickedButton() == restore) return Kept::kRestore;
  if (box.clickedButton() == discard) return Kept::kDiscard;
  return Kept::kLater;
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

namespace {

class ProgressWindow final : public Progress {
 public:
  ProgressWindow(QWidget* parent, const QString& title)
      : dialog_(title, QStringLiteral("Stop"), 0, 1, parent) {
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(400);
  }
  void show(const QString& label, int done, int total) override {
    dialog_.setLabelText(label);
    // The maximum is set before the value, so that the value is measured against the current
    // total. By default the dialog resets and hides once the value reaches the maximum.
    dialog_.setMaximum(total);
    dialog_.setValue(done);
  }
  bool stopRequested() override {
    // The work runs on the thread that handles the window, so a click on Stop is only noticed when
    // events are processed here.
    QApplication::processEvents();
    return dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<Progress> NativeDialogs::startProgress(const QString& title) {
  return std::make_unique<ProgressWindow>(parent_, title);
}

}  // namespace wf::app
