#pragma once
// What the editor asks the user: files to open and save, yes-or-no questions, messages. The main
// window asks through this interface; the program uses the platform's native dialogs and tests
// put answers of their own in place.

#include <QColor>
#include <QString>
#include <memory>

class QWidget;

namespace wf::app {

// Long work shown while it runs, step by step: what is being done, how far it is, and a Stop
// button the user may press. Between steps the program keeps painting and answering.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void show(const QString& label, int done, int total) = 0;
  // True once the user asked to stop.
  virtual bool stopRequested() = 0;
};

class UserDialogs {
 public:
  enum class Unsaved { kSave, kDiscard, kCancel };
  // Work kept when the editor was ended: restore it now, throw it away, or ask again next time.
  enum class Kept { kRestore, kDiscard, kLater };

  virtual ~UserDialogs() = default;
  // An empty string when the user cancelled. A save may suggest a name to start from.
  virtual QString openFile(const QString& title, const QString& filter) = 0;
  virtual QString saveFile(const QString& title, const QString& filter,
                           const QString& suggestedName = {}) = 0;
  // OK / Cancel; true for OK.
  virtual bool confirm(const QString& caption, const QString& text) = 0;
  // Before work would be lost: save it, throw it away, or stop.
  virtual Unsaved askUnsaved(const QString& text) = 0;
  // "Restore" is the default: Return never throws work away. Closing the question, or the
  // program ending while it is open, keeps the work for the next start.
  virtual Kept askRestore(const QString& text) = 0;
  virtual void inform(const QString& caption, const QString& text) = 0;
  virtual void warn(const QString& caption, const QString& text) = 0;
  // An invalid colour when the user cancelled.
  virtual QColor chooseColor(const QString& title, const QColor& initial) = 0;
  // Shown once the work takes a moment; gone when the returned object is.
  virtual std::unique_ptr<Progress> startProgress(const QString& title) = 0;
};

// The platform's dialogs, owned by `parent`.
class NativeDialogs final : public UserDialogs {
 public:
  explicit NativeDialogs(QWidget* parent) : parent_(parent) {}
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  // Where file dialogs open: the open pack's folder, then wherever the user last chose a file.
  void setFolder(const QString& folder) { folder_ = folder; }
  QString openFile(const QString& title, const QString& filter) override;
  QString saveFile(const QString& title, const QString& filter,
                   const QString& suggestedName = {}) override;
  bool confirm(const QString& caption, const QString& text) override;
  Unsaved askUnsaved(const QString& text) override;
  Kept askRestore(const QString& text) override;
  void inform(const QString& caption, const QString& text) override;
  void warn(const QString& caption, const QString& text) override;
  QColor chooseColor(const QString& title, const QColor& initial) override;
  std::unique_ptr<Progress> startProgress(const QString& title) override;

 private:
  // Every file dialog also offers all files.
  static QString withAllFiles(const QString& filter);
  void remember(const QString& chosen);

  QWidget* parent_;
  QString folder_;
};

}  // namespace wf::app
