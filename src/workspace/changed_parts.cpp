#include "workspace/changed_parts.h"

#include <optional>
#include <utility>

#include "geometry/scene_text.h"

namespace wf {

namespace {

// The scene, object and modifier of a target in the scene tables (modifier -1 for an object's).
struct SceneRecord {
  int scene, object, modifier;
};
std::optional<SceneRecord> sceneRecordOf(EditTarget t) {
  switch (t.field) {
    case EditField::kObjectField:
    case EditField::kObjectDrag:
      return SceneRecord{t.record / 256, t.record % 256, -1};
    case EditField::kModifierField:
    case EditField::kModifierDrag:
      return SceneRecord{t.record / 65536, t.record / 256 % 256, t.record % 256};
    default:
      return std::nullopt;
  }
}

// The index of the first entry of `a` and `b` (equal sizes) that differs other than `except`.
template <class Array>
std::optional<std::size_t> firstOtherDifference(const Array& a, const Array& b, int except) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (static_cast<int>(i) != except && !(a[i] == b[i])) return i;
  }
  return std::nullopt;
}

}  // namespace

WorkspaceParts::WorkspaceParts(const Workspace& ws, EditTarget target)
    : target_(target),
      geometry_(writeSceneText(ws.scenes)),
      cameras_(ws.cameras.slots),
      currentCamera_(ws.cameras.current),
      materials_(ws.materials.materials),
      track_(ws.track),
      sample_(ws.samples.current()),
      sampleStage_(ws.samples.currentStage),
      selection_(selectionOf(ws)) {
  if (const auto record = sceneRecordOf(target); record && record->scene < kSceneCount) {
    targetScene_ = std::make_unique<const Scene>(ws.scenes.scenes[record->scene]);
  }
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
  // Edits change the current sample; the one that was current when the edit began. Its length is
  // not one of them: running a list that begins with "SetSize" sets it, as the stages are made
  // (no sample file stores it).
  const SampleSlot& sample = std::as_const(now.samples).slots[selection_.sample];
  if (sample.count != sample_.count || sample.commands != sample_.commands ||
      now.samples.currentStage != sampleStage_) {
    changed |= kSamplesChanged;
  }
  if (!(selectionOf(now) == selection_)) changed |= kSelectionChanged;
  return changed;
}

}  // namespace wf

namespace wf {

std::string WorkspaceParts::changedBesideTarget(const Workspace& now) const {
  const auto named = [](const char* what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index);
  };
  switch (target_.field) {
    case EditField::kTextureName:
    case EditField::kTextureChange:
      for (int t = 0; t < kTextureSlotCount; ++t) {
        if (t != target_.record &&
            !sameDefinition(now.textures.store.storedSlot(t), textures_[t])) {
          return named("texture slot", t);
        }
      }
      return {};
    case EditField::kTrackField:
      if (const auto row = firstOtherDifference(track_.rows, now.track.rows, target_.record)) {
        return named("track row", *row);
      }
      return now.track.sound == track_.sound ? std::string() : "the music file's name";
    case EditField::kTrackSound:
      return now.track.rows == track_.rows ? std::string() : "the track's rows";
    case EditField::kMaterialField:
      if (const auto m =
              firstOtherDifference(materials_, now.materials.materials, target_.record)) {
        return named("material", *m);
      }
      return {};
    default:
      break;
  }
  const auto record = sceneRecordOf(target_);
  if (!record || !targetScene_) return {};
  const Scene& before = *targetScene_;
  const Scene& after = now.scenes.scenes[record->scene];
  if (before.objectCount != after.objectCount) return "the object count";
  if (const auto o = firstOtherDifference(before.objects, after.objects, record->object)) {
    return named("object", *o);
  }
  if (const auto o = firstOtherDifference(before.clones, after.clones, record->object)) {
    return named("the clones of object", *o);
  }
  if (const auto o = firstOtherDifference(before.modifiers, after.modifiers, record->object)) {
    return named("the modifiers of object", *o);
  }
  if (record->modifier < 0) return {};
  const ModifierList& listBefore = before.modifiers[record->object];
  const ModifierList& listAfter = after.modifiers[record->object];
  if (listBefore.count != listAfter.count) return "the modifier count";
  if (before.objects[record->object] != after.objects[record->object]) return "the object itself";
  if (const auto m =
          firstOtherDifference(listBefore.entries, listAfter.entries, record->modifier)) {
    return named("modifier", *m);
  }
  return {};
}

}  // namespace wf
