#include "workspace/changed_parts.h"

#include <utility>

#include "geometry/scene_text.h"

namespace wf {

WorkspaceParts::WorkspaceParts(const Workspace& ws)
    : geometry_(writeSceneText(ws.scenes)),
      cameras_(ws.cameras.slots),
      currentCamera_(ws.cameras.current),
      materials_(ws.materials.materials),
      track_(ws.track),
      sample_(ws.samples.current()),
      sampleStage_(ws.samples.currentStage),
      selection_(selectionOf(ws)) {
  textures_.reserve(kTextureSlotCount);
  for (int t = 0; t < kTextureSlotCount; ++t) {
    textures_.push_back(ws.textures.store.storedSlot(t));
  }
}

WorkspaceParts::Selection WorkspaceParts::selectionOf(const Workspace& ws) {
  Selection s{};
  s.scene = ws.scenes.currentScene;
  s.modifier = ws.scenes.currentModifier;
  for (int i = 0; i < kSceneCount; ++i) s.objects[i] = ws.scenes.scenes[i].currentObject;
  s.material = ws.materials.current;
  s.textureSlot = ws.textures.store.working.currentSlot;
  s.sample = ws.samples.currentSample;
  s.row = ws.track.editedRow;
  return s;
}

Changes WorkspaceParts::changedIn(const Workspace& now) const {
  Changes changed = kNoChange;
  // The scene text is what undo keeps of the geometry; which of its three parts changed is not
  // told apart, so any of the three flags accounts for it.
  if (writeSceneText(now.scenes) != geometry_) changed |= kGeometryChanges;
  if (now.cameras.slots != cameras_) changed |= kCamerasChanged;
  if (!(now.cameras.current == currentCamera_)) changed |= kViewChanged;
  if (now.materials.materials != materials_) changed |= kMaterialsChanged;
  if (now.track.rows != track_.rows || now.track.sound != track_.sound) changed |= kTrackChanged;
  for (int t = 0; t < kTextureSlotCount; ++t) {
    if (!sameDefinition(now.textures.store.storedSlot(t), textures_[t])) {
      changed |= kTextureChanged;
      break;
    }
  }
  // Edits change the current sample; the one that was current when the edit began.
  const SampleSlot& sample = std::as_const(now.samples).slots[selection_.sample];
  if (sample.count != sample_.count || sample.length != sample_.length ||
      sample.commands != sample_.commands || now.samples.currentStage != sampleStage_) {
    changed |= kSamplesChanged;
  }
  if (!(selectionOf(now) == selection_)) changed |= kSelectionChanged;
  return changed;
}

}  // namespace wf
