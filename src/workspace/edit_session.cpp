#include "workspace/edit_session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "workspace/changed_parts.h"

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
  kept_.push_back({kTrackChanged, keepTrack()});
  kept_.push_back({kTextureChanged, keepTextureSlot()});
  kept_.push_back({kMaterialsChanged, keepMaterials()});
  lastProblem_ = history_.resetHistory(workspace_->scenes);
}

EditSession::~EditSession() {
  std::error_code ignored;
  // Only a real folder of our own: the history made it private and refuses links.
  if (!std::filesystem::is_symlink(history_.folder(), ignored)) {
    std::filesystem::remove_all(history_.folder(), ignored);
  }
}

namespace {
// Marks the session as editing for as long as an edit runs, however it ends.
struct EditScope {
  explicit EditScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~EditScope() { flag_ = false; }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;
  bool& flag_;
};

// Steps kept in memory hold two copies of their part (at most some 40 KB); older ones are
// forgotten past this many.
constexpr std::size_t kMaxKeptSteps = 256;
}  // namespace

namespace {
// Parts whose edits are steps of undo.
constexpr Changes kUndoneParts =
    kGeometryChanges | kTrackChanged | kTextureChanged | kMaterialsChanged;
// Parts whose edits mark the pack modified: all but what is not saved in it.
constexpr Changes kSavedParts =
    ~(kSelectionChanged | kSamplesChanged | kPreviewChanged | kViewChanged);

#ifdef WF_CHECK_EDITS
void checkDeclared(const WorkspaceParts& before, const Workspace& after, Changes declared) {
  Changes undeclared = before.changedIn(after) & ~declared;
  // The scene text does not tell the three geometry parts apart.
  if ((declared & kGeometryChanges) != 0) undeclared &= ~kGeometryChanges;
  if (undeclared != kNoChange) {
    std::fprintf(stderr, "an edit declared changes %#x but also changed %#x\n", declared,
                 undeclared);
    std::abort();
  }
  const std::string beside = before.changedBesideTarget(after);
  if (beside.empty()) return;
  std::fprintf(stderr, "an edit of one record also changed %s\n", beside.c_str());
  std::abort();
}
#endif
}  // namespace

Changes EditSession::apply(Changes changes, const std::function<void(Workspace&)>& edit,
                           EditTarget target) {
  if (editing_) return kNoChange;
  const bool undone = (changes & kUndoneParts) != 0;
  // A run of edits ends at an edit of anything else and at a selection that moves, whatever
  // carries it (a slot change passes here with its regeneration): its step is of what the run
  // edited, before the selection moved.
  const bool sameRun = target.runs() && run_.open && target == run_.target;
  if ((undone || (changes & kSelectionChanged) != 0) && !sameRun) endRun();
  for (Kept& k : kept_) {
    if (changes & k.flag) k.part->keepBefore(*workspace_);
  }
  runDeclared(changes, edit, target);
  // The copy of the current texture that meshes read their heights from, and the device takes,
  // follows its shown stage here, whoever shows the result.
  if ((changes & (kPreviewChanged | kTextureChanged)) != 0) {
    uploadCurrentTexture(workspace_->deviceTextures, workspace_->textures.store);
  }
  if ((changes & kSavedParts) != 0) modified_ = true;
  // A sample edit changes the current sample.
  if ((changes & kSamplesChanged) != 0) unsavedSamples_.set(workspace_->samples.currentSample);
  if (!undone) return changes;
  // A new edit ends the road of redo, also while its step is still open.
  undone_.clear();
  if (target.runs()) {
    run_.open = true;
    run_.target = target;
    run_.parts |= changes;
  } else {
    endAction((changes & kGeometryChanges) != 0, changes);
  }
  return changes;
}

bool EditSession::derive(const std::function<void(Workspace&)>& work) {
  if (editing_) return false;
  runDeclared(kNoChange, work);
  return true;
}

void EditSession::runDeclared([[maybe_unused]] Changes declared,
                              const std::function<void(Workspace&)>& work,
                              [[maybe_unused]] EditTarget target) {
#ifdef WF_CHECK_EDITS
  const WorkspaceParts before(*workspace_, target);
#endif
  const EditScope scope(editing_);
  work(*workspace_);
#ifdef WF_CHECK_EDITS
  checkDeclared(before, *workspace_, declared);
#endif
}

void EditSession::endRun() {
  if (!run_.open) return;
  const Changes parts = std::exchange(run_, Run{}).parts;
  endAction((parts & kGeometryChanges) != 0, parts);
}

void EditSession::endAction(bool geometryChanged, Changes keptParts) {
  Step step;
  if (geometryChanged) {
    lastProblem_ = history_.takeSnapshot(workspace_->scenes);
    step.geometry = lastProblem_.ok;
  }
  step.kept = finishKeptParts(keptParts);
  push(std::move(step));
}

std::vector<KeptStep> EditSession::finishKeptParts(Changes changes) {
  std::vector<KeptStep> steps;
  for (Kept& k : kept_) {
    if ((changes & k.flag) == 0) continue;
    if (KeptStep step = k.part->finish(*workspace_)) steps.push_back(std::move(step));
  }
  return steps;
}

void EditSession::push(Step step) {
  if (!step.geometry && step.kept.empty()) return;
  // Steps of geometry alone live in the history's files; the others are forgotten past a count.
  const auto inMemory = [](const Step& s) { return !s.geometry && !s.kept.empty(); };
  if (inMemory(step) && static_cast<std::size_t>(
                            std::count_if(done_.begin(), done_.end(), inMemory)) >= kMaxKeptSteps) {
    done_.erase(std::find_if(done_.begin(), done_.end(), inMemory));
  }
  done_.push_back(std::move(step));
  undone_.clear();
}

Changes EditSession::replaceWorkspace(std::unique_ptr<Workspace> opened) {
  workspace_ = std::move(opened);
  modified_ = false;
  done_.clear();
  undone_.clear();
  for (Kept& k : kept_) k.part->forget();
  run_ = Run{};
  lastProblem_ = history_.resetHistory(workspace_->scenes);
  return kEverythingChanged;
}

Changes EditSession::restored(Result result) {
  lastProblem_ = std::move(result);
  if (!lastProblem_.ok) return kNoChange;
  modified_ = true;
  return kGeometryChanges | kSelectionChanged;
}

Changes EditSession::stepBack(std::vector<Step>& from, std::vector<Step>& to, bool forward) {
  if (from.empty()) return kNoChange;
  Step& step = from.back();
  Changes changes = kNoChange;
  if (step.geometry) {
    changes =
        restored(forward ? history_.redo(workspace_->scenes) : history_.undo(workspace_->scenes));
    if (changes == kNoChange) return kNoChange;  // the step stays for another try
  }
  for (const KeptStep& put : step.kept) changes |= put(*workspace_, forward);
  modified_ = true;
  to.push_back(std::move(step));
  from.pop_back();
  return changes;
}

Changes EditSession::undo() {
  if (editing_) return kNoChange;
  // Typing or a drag going on is a step of its own by now.
  endRun();
  return stepBack(done_, undone_, false);
}

Changes EditSession::redo() {
  if (editing_) return kNoChange;
  return stepBack(undone_, done_, true);
}

Changes EditSession::selectScene(int scene) {
  SceneTables& tables = workspace_->scenes;
  if (scene < 0 || scene >= tables.sceneCount || scene == tables.currentScene) return kNoChange;
  endRun();
  tables.currentScene = static_cast<uint8_t>(scene);
  const Scene& s = tables.current();
  tables.currentModifier = s.modifiers[s.currentObject].count - 1;
  return kScenesChanged | kSelectionChanged;
}

Changes EditSession::selectObject(int object) {
  SceneTables& tables = workspace_->scenes;
  Scene& s = tables.current();
  if (object < 0 || object >= s.objectCount || object == s.currentObject) return kNoChange;
  endRun();
  s.currentObject = static_cast<uint8_t>(object);
  tables.currentModifier = s.modifiers[object].count - 1;
  return kSelectionChanged;
}

Changes EditSession::selectModifier(int modifier) {
  SceneTables& tables = workspace_->scenes;
  const Scene& s = tables.current();
  if (modifier < -1 || modifier >= s.modifiers[s.currentObject].count) return kNoChange;
  endRun();
  tables.currentModifier = modifier;
  return kSelectionChanged;
}

Changes EditSession::selectMaterial(int material) {
  if (material < 0 || material >= kMaterialCount) return kNoChange;
  endRun();
  workspace_->materials.current = static_cast<uint8_t>(material);
  return kSelectionChanged;
}

Changes EditSession::selectTextureSlot(int slot) {
  endRun();
  if (!workspace_->textures.store.switchSlot(slot)) return kNoChange;
  return kSelectionChanged | kTextureChanged;
}

Changes EditSession::selectSample(int sample) {
  if (sample < 0 || sample >= kSampleSlots) return kNoChange;
  endRun();
  workspace_->samples.currentSample = sample;
  workspace_->samples.currentStage = -1;
  return kSelectionChanged | kSamplesChanged;
}

Changes EditSession::selectSampleStage(int stage) {
  SampleGenerator& samples = workspace_->samples;
  if (stage < 0 || stage >= samples.current().count) return kNoChange;
  endRun();
  samples.currentStage = stage;
  return kSelectionChanged;
}

Changes EditSession::selectRow(int row) {
  if (row < 0 || row >= kPlayedRows) return kNoChange;
  endRun();
  workspace_->track.editedRow = row;
  return kSelectionChanged;
}

}  // namespace wf
