#pragma once
// The one door through which the editor changes the workspace. An edit runs here: the session
// takes the undo snapshot when the edit changes geometry, marks the workspace modified, and
// reports what changed as flags, so each window refreshes only for what it shows. The frame loop's
// own writes (clone expansion, the gizmo slot, playback) are not edits and do not pass here.

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/result.h"
#include "model/changes.h"
#include "model/workspace.h"
#include "workspace/kept_parts.h"
#include "workspace/undo.h"

namespace wf {

class EditSession {
 public:
  // Undo snapshots go to a folder of this session's own under `undoRoot`, so two editors at once
  // never overwrite each other's; it is removed when the session ends.
  EditSession(std::unique_ptr<Workspace> workspace, const std::filesystem::path& undoRoot);
  ~EditSession();
  EditSession(const EditSession&) = delete;
  EditSession& operator=(const EditSession&) = delete;

  const Workspace& workspace() const { return *workspace_; }
  // For the frame loop and the renderer, whose writes are not edits.
  Workspace& frameWorkspace() { return *workspace_; }

  // Runs `edit` and reports `changes`. A geometry change is followed by an undo snapshot, and a
  // change of the track, the texture slot or the materials by a step kept in memory, unless
  // `snapshot` is false (the middle of a drag or of typing: the step comes with its last part and
  // undoes the whole). A failed snapshot is
  // reported in `lastProblem()`; the edit itself stays.
  // No edit starts inside another (a timer that fires while a long edit shows its progress):
  // it is refused, changing nothing, and kNoChange is returned; so are commit, undo and redo.
  Changes apply(Changes changes, const std::function<void(Workspace&)>& edit, bool snapshot = true);
  // An edit is running.
  bool editing() const { return editing_; }

  // Ends the user action whose edits were applied without a snapshot (typing, a drag): its undo
  // step is taken now, when it changed anything.
  Changes commit();

  // Puts a newly opened workspace in place of the open one (after its report was accepted):
  // the history starts again from it, and it is unmodified.
  Changes replaceWorkspace(std::unique_ptr<Workspace> opened);

  Changes undo();
  Changes redo();
  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }

  // The pack's changes. Samples are not part of the pack: their changes are kept apart, sample by
  // sample, until they are saved in a sample file.
  bool modified() const { return modified_; }
  void markSaved() { modified_ = false; }
  // A workspace restored from work kept for recovery was never saved.
  void markModified() { modified_ = true; }
  const std::bitset<kSampleSlots>& unsavedSamples() const { return unsavedSamples_; }
  void markSampleSaved(int sample) { unsavedSamples_.reset(sample); }
  void markAllSamplesSaved() { unsavedSamples_.reset(); }
  // Why the last snapshot, undo or redo failed; ok when it did not.
  const Result& lastProblem() const { return lastProblem_; }
  const std::filesystem::path& undoFolder() const { return history_.folder(); }

  // Selections from widgets: an index outside the tables changes nothing and reports nothing.
  Changes selectScene(int scene);
  Changes selectObject(int object);
  Changes selectModifier(int modifier);  // -1: none
  Changes selectMaterial(int material);
  Changes selectTextureSlot(int slot);
  Changes selectSample(int sample);
  Changes selectSampleStage(int stage);  // a command of the current sample
  Changes selectRow(int row);

 private:
  // One user action that undo takes back: a geometry snapshot of the history, the parts kept in
  // memory that it changed, or both.
  struct Step {
    bool geometry = false;
    std::vector<KeptStep> kept;
  };
  struct Kept {
    Changes flag;
    std::unique_ptr<KeptPart> part;
  };
  Changes restored(Result result);
  Changes stepBack(std::vector<Step>& from, std::vector<Step>& to, bool forward);
  // The steps of the parts among `changes` that the finished action changed; other parts may be
  // in the middle of an action of their own.
  std::vector<KeptStep> finishKeptParts(Changes changes);
  // The step of an action that ends: its geometry snapshot (also of geometry edited without one
  // before) and the kept parts among `keptParts` that it changed.
  void endAction(bool geometryChanged, Changes keptParts);
  void push(Step step);

  std::unique_ptr<Workspace> workspace_;
  UndoHistory history_;
  std::vector<Step> done_, undone_;
  std::vector<Kept> kept_;
  bool modified_ = false;
  bool editing_ = false;
  bool geometryPending_ = false;  // geometry edited since the last snapshot
  std::bitset<kSampleSlots> unsavedSamples_;
  Result lastProblem_ = Result::success();
};

}  // namespace wf
