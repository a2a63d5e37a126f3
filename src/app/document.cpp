#include "app/document.h"

#include "workspace/workspace_files.h"

namespace wf::app {

Document::Document(std::unique_ptr<Workspace> workspace, const std::filesystem::path& undoRoot)
    : session_(std::move(workspace), undoRoot) {}

void Document::apply(Changes changes, const std::function<void(Workspace&)>& edit, bool snapshot) {
  report(session_.apply(changes, edit, snapshot));
}

void Document::report(Changes changes) {
  if (!session_.lastProblem().ok) {
    Q_EMIT problem(QString::fromStdString(session_.lastProblem().message));
  }
  if (changes != kNoChange) Q_EMIT changed(changes);
  if (session_.modified() != reportedModified_) {
    reportedModified_ = session_.modified();
    Q_EMIT modifiedChanged(reportedModified_);
  }
}

void Document::replaceWorkspace(std::unique_ptr<Workspace> opened, const QString& fileName) {
  fileName_ = fileName;
  Q_EMIT workspaceAboutToBeReplaced();
  const Changes changes = session_.replaceWorkspace(std::move(opened));
  Q_EMIT workspaceReplaced();
  report(changes);
}

Result Document::savePack(const QString& file) {
  // Writing blanks the clones of the current scene, which every frame expands again: not an edit.
  const Result saved = wf::savePack(session_.frameWorkspace(), file.toStdString());
  if (saved.ok) {
    fileName_ = file;
    session_.markSaved();
    report(kNoChange);
  }
  return saved;
}

}  // namespace wf::app
