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
#include "model/edit_target.h"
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

  // Runs `edit` and reports `changes`. An edit that changes geometry, the track, the texture
  // slot or the materials is a step of undo (geometry in snapshot files, the others in memory);
  // consecutive edits of one `target` are one step, which the first edit of anything else, a new
  // selection, or undo ends. A failed snapshot is reported in `lastProblem()`; the edit itself
  // stays.
  // No edit starts inside another (a timer that fires while a long edit shows its progress):
  // it is refused, changing nothing, and kNoChange is returned; so are undo and redo.
  // Edit-checking builds stop the program when an edit changed a part its flags do not name.
  Changes apply(Changes changes, const std::function<void(Workspace&)>& edit,
                EditTarget target = {});
  // An edit is running.
  bool editing() const { return editing_; }
  // Work that makes what the workspace's definitions give (a sample's stages, the entry a new
  // modifier starts from) and changes none of them: no step of undo, nothing to save, nothing
  // reported. Refused, doing nothing, inside an edit; false then.
  bool derive(const std::function<void(Workspace&)>& work);

  // Puts a newly opened workspace in place of the open one (after its report was accepted):
  // the history starts again from it, and it is unmodified.
  Changes replaceWorkspace(std::unique_ptr<Workspace> opened);

  Changes undo();
  Changes redo();
  bool canUndo() const { return !done_.empty() || run_.open; }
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
  // A selection ends the run of edits going on before it moves, so the run's step is of the
  // record the run edited.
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
  // The steps of the parts among `changes` that the finished action changed.
  std::vector<KeptStep> finishKeptParts(Changes changes);
  // The step of an action that ends: its geometry snapshot and the kept parts among `keptParts`
  // that it changed.
  void endAction(bool geometryChanged, Changes keptParts);
  // Ends the run of edits of one target, when one is going on: its step is taken now.
  void endRun();
  // Runs `work` as the running edit; edit-checking builds then compare it with `declared` and
  // with the record `target` names.
  void runDeclared(Changes declared, const std::function<void(Workspace&)>& work,
                   EditTarget target = {});
  void push(Step step);

  std::unique_ptr<Workspace> workspace_;
  UndoHistory history_;
  std::vector<Step> done_, undone_;
  std::vector<Kept> kept_;
  bool modified_ = false;
  bool editing_ = false;
  // The edits of one target going on, whose step is taken when they end.
  struct Run {
    bool open = false;
    EditTarget target;
    Changes parts = kNoChange;
  } run_;
  std::bitset<kSampleSlots> unsavedSamples_;
  Result lastProblem_ = Result::success();
};

}  // namespace wf
