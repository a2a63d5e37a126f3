#include "app/document.h"

#include "app/local_path.h"
#include "workspace/music_sounds.h"
#include "workspace/workspace_files.h"

namespace wf::app {

Document::Document(std::unique_ptr<Workspace> workspace, const std::filesystem::path& undoRoot)
    : session_(std::move(workspace), undoRoot) {
  clock_.start();
}

void Document::apply(Changes changes, const std::function<void(Workspace&)>& edit,
                     EditTarget target) {
  if (editing()) return;  // no edit inside another: the session would refuse it anyway
  // Stopping puts back what playback changed: an edit made before that would be undone by it.
  if (playing()) stopPlayback();
  report(session_.apply(changes, edit, target));
}

void Document::undo() {
  if (editing()) return;
  if (playing()) stopPlayback();
  report(session_.undo());
}

void Document::redo() {
  if (editing()) return;
  if (playing()) stopPlayback();
  report(session_.redo());
}

std::filesystem::path Document::packFolder() const {
  if (fileName_.isEmpty()) return {};
  return localPath(fileName_).parent_path();
}

void Document::findMusicSounds() {
  derive([this](Workspace& ws) { wf::findMusicSounds(ws, packFolder()); });
  report(kTrackChanged);
}

void Document::play() {
  Workspace& ws = session_.frameWorkspace();
  ws.tracker.start(ws.trackerTargets(), frameTime());
  Q_EMIT playbackChanged(true);
}

Result Document::playWithMusic(MusicPlayer& music, int fromRow) {
  Workspace& ws = session_.frameWorkspace();
  const bool wasPlaying = playing();
  Result started =
      ws.tracker.startWithMusic(ws.trackerTargets(), frameTime(), music, packFolder(), fromRow);
  if (playing() || wasPlaying) Q_EMIT playbackChanged(playing());
  return started;
}

void Document::stopPlayback() {
  Workspace& ws = session_.frameWorkspace();
  const bool wasPlaying = ws.tracker.playing();
  ws.tracker.stop(ws.trackerTargets());
  if (!wasPlaying) return;
  Q_EMIT playbackChanged(false);
  // The windows show the scenes and materials as they are again; nothing was edited.
  Q_EMIT changed(kGeometryChanges | kMaterialsChanged | kCamerasChanged);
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
  // A drag ended by commit changes no flag but makes a step: the menu follows the history itself.
  if (canUndo() != reportedCanUndo_ || canRedo() != reportedCanRedo_) {
    reportedCanUndo_ = canUndo();
    reportedCanRedo_ = canRedo();
    Q_EMIT historyChanged();
  }
}

void Document::replaceWorkspace(std::unique_ptr<Workspace> opened, const QString& fileName,
                                Kept kept) {
  if (playing()) stopPlayback();
  Workspace& open = session_.frameWorkspace();
  // The samples being made stay. With none made yet, the pack's own sample pack (NAME.wsp beside
  // NAME.wsc) comes in, so its music plays with its sounds.
  const bool samplesBeside = kept.samples && !hasCommands(open.samples) && !fileName.isEmpty() &&
                             openSamplePackBeside(*opened, localPath(fileName)).ok() &&
                             hasCommands(opened->samples);
  if (kept.samples && !samplesBeside) opened->samples.swap(open.samples);
  if (kept.textures) {
    std::swap(opened->textures.store, open.textures.store);
    std::swap(opened->deviceTextures, open.deviceTextures);
  }
  setFileName(fileName);
  wf::findMusicSounds(*opened, packFolder());
  Q_EMIT workspaceAboutToBeReplaced();
  const Changes changes = session_.replaceWorkspace(std::move(opened));
  if (samplesBeside) session_.markAllSamplesSaved();
  Q_EMIT workspaceReplaced();
  report(changes);
}

void Document::setFileName(const QString& fileName) {
  if (fileName == fileName_) return;
  fileName_ = fileName;
  Q_EMIT fileNameChanged(fileName_);
}

Result Document::savePack(const QString& file) {
  // The pack holds the scenes as they were before playback, not as a frame of it left them.
  if (playing()) stopPlayback();
  const Result saved = wf::savePack(session_.workspace(), localPath(file));
  if (saved.ok) {
    setFileName(file);
    session_.markSaved();
    report(kNoChange);
  }
  return saved;
}

}  // namespace wf::app
