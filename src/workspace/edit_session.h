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
#include "workspace/undo.h"
#include "workspace/workspace.h"

namespace wf {

// What an edit changed. Geometry is scenes, objects and modifiers: the parts undo restores.
enum Change : uint32_t {
  kNoChange = 0,
  kScenesChanged = 1u << 0,     // the scene count or the current scene
  kObjectsChanged = 1u << 1,    // object records, clone records, the object count
  kModifiersChanged = 1u << 2,  // modifier lists
  kMaterialsChanged = 1u << 3,
  kCamerasChanged = 1u << 4,
  kTextureChanged = 1u << 5,  // texture slots, commands, the working values
  kTrackChanged = 1u << 6,
  kSamplesChanged = 1u << 7,
  kSelectionChanged = 1u << 8,  // the current object, modifier, material, slot or sample
  kEverythingChanged = (1u << 9) - 1,
};
using Changes = uint32_t;
inline constexpr Changes kGeometryChanges = kScenesChanged | kObjectsChanged | kModifiersChanged;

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

  // Runs `edit` and reports `changes`. A geometry change is followed by an undo snapshot and a
  // track change by a step of the track's own, unless `snapshot` is false (the middle of a drag or
  // of typing: the step comes with its last part and undoes the whole). A failed snapshot is
  // reported in `lastProblem()`; the edit itself stays.
  Changes apply(Changes changes, const std::function<void(Workspace&)>& edit, bool snapshot = true);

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
  // One user action that undo takes back: a geometry snapshot of the history, or a track edit,
  // kept as the track before and after it (the track is small and outside the snapshots).
  struct Step {
    std::unique_ptr<Track> before, after;  // both empty for a geometry step
  };
  Changes restored(Result result);
  Changes stepBack(std::vector<Step>& from, std::vector<Step>& to, bool forward);
  void recordTrackStep(const Track& before);

  std::unique_ptr<Workspace> workspace_;
  UndoHistory history_;
  std::vector<Step> done_, undone_;
  std::unique_ptr<Track> trackBeforeEdit_;  // while a track edit is being typed
  bool modified_ = false;
  std::bitset<kSampleSlots> unsavedSamples_;
  Result lastProblem_ = Result::success();
};

}  // namespace wf
