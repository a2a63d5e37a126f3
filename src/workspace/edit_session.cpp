#include "workspace/edit_session.h"

#include <unistd.h>

#include <random>
#include <string>

#include "timeline/track.h"

namespace wf {

namespace {

std::filesystem::path sessionFolder(const std::filesystem::path& undoRoot) {
  std::random_device entropy;
  return undoRoot / ("session-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
}

}  // namespace

EditSession::EditSession(std::unique_ptr<Workspace> workspace,
                         const std::filesystem::path& undoRoot)
    : workspace_(std::move(workspace)), history_(sessionFolder(undoRoot)) {
  lastProblem_ = history_.resetHistory(workspace_->scenes);
}

EditSession::~EditSession() {
  std::error_code ignored;
  // Only a real folder of our own: the history made it private and refuses links.
  if (!std::filesystem::is_symlink(history_.folder(), ignored)) {
    std::filesystem::remove_all(history_.folder(), ignored);
  }
}

Changes EditSession::apply(Changes changes, const std::function<void(Workspace&)>& edit,
                           bool snapshot) {
  edit(*workspace_);
  if ((changes & ~kSelectionChanged) != 0) modified_ = true;
  if (snapshot && (changes & kGeometryChanges) != 0) {
    lastProblem_ = history_.takeSnapshot(workspace_->scenes);
  }
  return changes;
}

Changes EditSession::replaceWorkspace(std::unique_ptr<Workspace> opened) {
  workspace_ = std::move(opened);
  modified_ = false;
  lastProblem_ = history_.resetHistory(workspace_->scenes);
  return kEverythingChanged;
}

Changes EditSession::restored(Result result) {
  lastProblem_ = std::move(result);
  if (!lastProblem_.ok) return kNoChange;
  modified_ = true;
  return kGeometryChanges | kSelectionChanged;
}

Changes EditSession::undo() {
  if (!canUndo()) return kNoChange;
  return restored(history_.undo(workspace_->scenes));
}

Changes EditSession::redo() {
  if (!canRedo()) return kNoChange;
  return restored(history_.redo(workspace_->scenes));
}

Changes EditSession::selectScene(int scene) {
  SceneTables& tables = workspace_->scenes;
  if (scene < 0 || scene >= tables.sceneCount || scene == tables.currentScene) return kNoChange;
  tables.currentScene = static_cast<uint8_t>(scene);
  const Scene& s = tables.current();
  tables.currentModifier = s.modifiers[s.currentObject].count - 1;
  return kScenesChanged | kSelectionChanged;
}

Changes EditSession::selectObject(int object) {
  SceneTables& tables = workspace_->scenes;
  Scene& s = tables.current();
  if (object < 0 || object >= s.objectCount || object == s.currentObject) return kNoChange;
  s.currentObject = static_cast<uint8_t>(object);
  tables.currentModifier = s.modifiers[object].count - 1;
  return kSelectionChanged;
}

Changes EditSession::selectModifier(int modifier) {
  SceneTables& tables = workspace_->scenes;
  const Scene& s = tables.current();
  if (modifier < -1 || modifier >= s.modifiers[s.currentObject].count) return kNoChange;
  tables.currentModifier = modifier;
  return kSelectionChanged;
}

Changes EditSession::selectMaterial(int material) {
  if (material < 0 || material >= kMaterialCount) return kNoChange;
  workspace_->materials.current = static_cast<uint8_t>(material);
  return kSelectionChanged;
}

Changes EditSession::selectTextureSlot(int slot) {
  if (!workspace_->textures.store.switchSlot(slot)) return kNoChange;
  return kSelectionChanged | kTextureChanged;
}

Changes EditSession::selectSample(int sample) {
  if (sample < 0 || sample >= kSampleSlots) return kNoChange;
  workspace_->samples.currentSample = sample;
  workspace_->samples.currentStage = -1;
  return kSelectionChanged | kSamplesChanged;
}

Changes EditSession::selectRow(int row) {
  if (row < 0 || row >= kPlayedRows) return kNoChange;
  workspace_->track.editedRow = row;
  return kSelectionChanged;
}

}  // namespace wf
