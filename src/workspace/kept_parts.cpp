#include "workspace/kept_parts.h"

#include <algorithm>

#include "texgen/executor.h"

namespace wf {

namespace {

// Traits: Value, copy(ws), copyLike(ws, before) (the same record as `before`), same(a, b),
// put(ws, value) -> Changes.
template <class Traits>
class KeptPartOf : public KeptPart {
  using Value = typename Traits::Value;

 public:
  void keepBefore(const Workspace& ws) override {
    if (!before_) before_ = std::make_shared<const Value>(Traits::copy(ws));
  }
  KeptStep finish(const Workspace& ws) override {
    if (!before_) return {};
    std::shared_ptr<const Value> before = std::move(before_);
    auto after = std::make_shared<const Value>(Traits::copyLike(ws, *before));
    if (Traits::same(*before, *after)) return {};
    return [before, after](Workspace& w, bool forward) {
      return Traits::put(w, forward ? *after : *before);
    };
  }
  void forget() override { before_.reset(); }

 private:
  std::shared_ptr<const Value> before_;
};

struct TrackTraits {
  using Value = Track;
  static Track copy(const Workspace& ws) { return ws.track; }
  static Track copyLike(const Workspace& ws, const Track&) { return ws.track; }
  // The edited row is where the list stands, not part of what an edit changes.
  static bool same(const Track& a, const Track& b) {
    return a.rows == b.rows && a.sound == b.sound;
  }
  static Changes put(Workspace& ws, const Track& t) {
    const int editedRow = ws.track.editedRow;
    ws.track = t;
    ws.track.editedRow = editedRow;
    return kTrackChanged;
  }
};

struct TextureSlotTraits {
  struct Value {
    int index;
    TextureSlot slot;
  };
  static Value copy(const Workspace& ws) {
    // The whole list, also while a command is being changed: a step never holds a change's
    // temporary count.
    return copyOf(ws, ws.textures.store.working.currentSlot);
  }
  // The step is of the slot the action began on, wherever the selection stands at its end.
  static Value copyLike(const Workspace& ws, const Value& before) {
    return copyOf(ws, before.index);
  }
  static Value copyOf(const Workspace& ws, int index) {
    return {index, ws.textures.store.storedSlot(index)};
  }
  static bool same(const Value& a, const Value& b) {
    return a.index == b.index && sameDefinition(a.slot, b.slot);
  }
  // The slot becomes current and its picture is made again, so what undo changed is what the
  // editor and the objects show.
  static Changes put(Workspace& ws, const Value& v) {
    TextureStore& store = ws.textures.store;
    store.switchSlot(v.index);
    store.currentSlot() = v.slot;
    store.working.size = v.slot.size;
    store.working.commandCount = v.slot.commandCount;
    store.working.changedListCount = 0;  // the list is put back whole
    const TextureCopy& copy = ws.deviceTextures.textures[v.index];
    if (copy.size != v.slot.size || copy.kind != v.slot.kind) {
      recreateTextureCopy(ws.deviceTextures, v.index, v.slot.size, v.slot.kind);
    }
    regenerate(ws.textures, ws.random);
    store.working.shownStage = store.lastStage();
    uploadCurrentTexture(ws.deviceTextures, store);
    return kTextureChanged | kSelectionChanged;
  }
};

struct MaterialTraits {
  using Value = MaterialTable;
  static MaterialTable copy(const Workspace& ws) { return ws.materials; }
  static MaterialTable copyLike(const Workspace& ws, const MaterialTable&) { return ws.materials; }
  static bool same(const MaterialTable& a, const MaterialTable& b) {
    return a.materials == b.materials;
  }
  // The material the step changed becomes current.
  static Changes put(Workspace& ws, const MaterialTable& t) {
    const auto differs =
        std::mismatch(t.materials.begin(), t.materials.end(), ws.materials.materials.begin());
    ws.materials.materials = t.materials;
    if (differs.first != t.materials.end()) {
      ws.materials.current = static_cast<uint8_t>(differs.first - t.materials.begin());
    }
    return kMaterialsChanged | kSelectionChanged;
  }
};

}  // namespace

std::unique_ptr<KeptPart> keepTrack() {
  return std::make_unique<KeptPartOf<TrackTraits>>();
}
std::unique_ptr<KeptPart> keepTextureSlot() {
  return std::make_unique<KeptPartOf<TextureSlotTraits>>();
}
std::unique_ptr<KeptPart> keepMaterials() {
  return std::make_unique<KeptPartOf<MaterialTraits>>();
}

}  // namespace wf
