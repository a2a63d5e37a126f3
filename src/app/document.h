#pragma once
// The open workspace as the windows see it: a thin QObject around the edit session. Windows read
// the workspace, change it only through apply() (or undo and redo), and refresh on changed(),
// only for the flags they show. The frame loop and the regeneration of the textures after a load
// use frameWorkspace(): a frame is not an edit, and the pictures it makes are not definitions.
// Playback of the track is not an edit either: it changes the scenes for the frames and puts them
// back when it stops, which every edit, undo, load and save makes it do first, so nothing done
// meanwhile is lost to that.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "workspace/edit_session.h"

namespace wf::app {

class Document : public QObject {
  Q_OBJECT

 public:
  Document(std::unique_ptr<Workspace> workspace, const std::filesystem::path& undoRoot);

  const Workspace& workspace() const { return session_.workspace(); }
  Workspace& frameWorkspace() { return session_.frameWorkspace(); }

  // Edits of one `target` in a row (typing, a drag, the wheel) are one step of undo.
  void apply(Changes changes, const std::function<void(Workspace&)>& edit, EditTarget target = {});
  // Work that derives pictures and sounds from the definitions and changes none of them (a
  // sample's stages): no undo step, nothing to save. Refused inside an edit.
  void derive(const std::function<void(Workspace&)>& work) { (void)session_.derive(work); }
  // An edit is running: a long one shows its progress and lets timers fire, and what they would
  // edit waits until it is over.
  bool editing() const { return session_.editing(); }
  // Selections from widgets, checked by the session.
  // Work outside the edits (a regeneration after a load, a frame) changed what the windows show:
  // they refresh; no undo step, nothing to save.
  void showFrameChanges(Changes changes) { report(changes); }
  void selectScene(int scene) { report(session_.selectScene(scene)); }
  void selectRow(int row) { report(session_.selectRow(row)); }
  void selectObject(int object) { report(session_.selectObject(object)); }
  void selectModifier(int modifier) { report(session_.selectModifier(modifier)); }
  void selectMaterial(int material) { report(session_.selectMaterial(material)); }
  void selectSample(int sample) { report(session_.selectSample(sample)); }
  void selectSampleStage(int stage) { report(session_.selectSampleStage(stage)); }
  void undo();
  void redo();
  bool canUndo() const { return session_.canUndo(); }
  bool canRedo() const { return session_.canRedo(); }

  // What a replacement takes over from the open workspace: its samples, which are saved in files
  // of their own (unless the replacement brings samples of its own), and its texture table with
  // its pictures (when a pack is loaded without its textures).
  struct Kept {
    bool samples = true;
    bool textures = false;
  };
  // A workspace opened from `fileName` ("" for none, as after a merge) takes the open one's place.
  void replaceWorkspace(std::unique_ptr<Workspace> opened, const QString& fileName, Kept kept);

  bool modified() const { return session_.modified(); }
  // The samples changed since they were last saved in a sample file (they are not in the pack).
  const std::bitset<kSampleSlots>& unsavedSamples() const { return session_.unsavedSamples(); }
  void markSampleSaved(int sample) { session_.markSampleSaved(sample); }
  void markModified() {
    session_.markModified();
    report(kNoChange);
  }
  void markAllSamplesSaved() { session_.markAllSamplesSaved(); }
  // Why undo snapshots cannot be kept (no private state folder), or "" when they can.
  QString undoProblem() const {
    return session_.lastProblem().ok ? QString()
                                     : QString::fromStdString(session_.lastProblem().message);
  }
  const QString& fileName() const { return fileName_; }
  // Saves the pack; on success the document is unmodified and named after `file`.
  Result savePack(const QString& file);
  // The folder of the open pack ("" for a workspace never saved): where its music is looked for.
  std::filesystem::path packFolder() const;
  // Finds again which samples of the track's music are the Sample generator's sounds: after the
  // music or the samples were opened. A sound edited since keeps its sample.
  void findMusicSounds();

  // The frame clock in milliseconds, which the frames and playback share.
  double frameTime() const { return static_cast<double>(clock_.elapsed()); }
  // "play": from the edited row, without music.
  void play();
  // "play with music" from row `fromRow`: the music starts at that row's time. The result tells
  // why the music is silent, or why playback did not start.
  Result playWithMusic(MusicPlayer& music, int fromRow);
  // "stop": also when not playing, it gives the clock back the frozen flag of before the last
  // playback.
  void stopPlayback();
  bool playing() const { return session_.workspace().tracker.playing(); }

 Q_SIGNALS:
  void changed(wf::Changes changes);
  // The workspace object itself is about to go, and was replaced: whoever holds a reference to
  // it lets go of the old one and takes the new one. changed(kEverythingChanged) follows, from
  // which the windows refresh as from any edit.
  void workspaceAboutToBeReplaced();
  void workspaceReplaced();
  void modifiedChanged(bool modified);
  // What Undo and Redo can do changed (an action ended, a step was undone, history restarted).
  void historyChanged();
  // The pack the workspace is saved to changed (a load, a merge, "Save pack as…").
  void fileNameChanged(const QString& fileName);
  void playbackChanged(bool playing);
  // Undo could not read or write its snapshots.
  void problem(const QString& message);

 private:
  void report(Changes changes);
  void setFileName(const QString& fileName);

  EditSession session_;
  QElapsedTimer clock_;
  QString fileName_;
  bool reportedModified_ = false;
  bool reportedCanUndo_ = false, reportedCanRedo_ = false;
};

}  // namespace wf::app
