#include "pack/pack_merge.h"

#include <algorithm>

namespace wf {

struct MergeCopy {
  ZeroedArray<Scene, kSceneCount> scenes;
  int sceneCount = 1;
  std::array<TextureSlot, kTextureSlotCount> slots;
  std::array<Material, 255> materials;
};

std::shared_ptr<const MergeCopy> takeMergeCopy(const Workspace& ws) {
  auto copy = std::make_shared<MergeCopy>();
  copy->scenes = ws.scenes.scenes;
  copy->sceneCount = ws.scenes.sceneCount;
  // The slot being edited is kept as it stands, with its whole list.
  for (int t = 0; t < kTextureSlotCount; ++t) copy->slots[t] = ws.textures.store.storedSlot(t);
  std::copy_n(ws.materials.materials.begin(), 255, copy->materials.begin());
  return copy;
}

MergeOffsets appendMergeCopy(Workspace& ws, const MergeCopy& kept) {
  const int n = ws.scenes.sceneCount;
  // A damaged material can name a displacement map as high as INT_MAX: the texture offset is
  // computed in 64 bits so it cannot wrap into a negative index.
  int highestMaterial = 0;
  int64_t highestTexture = 0;
  for (int s = 0; s < n; ++s) {
    const Scene& scene = ws.scenes.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i) {
      highestMaterial = std::max<int>(highestMaterial, scene.objects[i].material);
      highestTexture = std::max<int64_t>(highestTexture, scene.objects[i].texture);
    }
  }
  const int M = highestMaterial + 1;
  for (int m = 0; m < M; ++m) {
    const Material& mat = ws.materials.materials[m];
    highestTexture =
        std::max<int64_t>({highestTexture, mat.displaceMap, mat.stage1Texture, mat.stage2Texture});
  }
  const int64_t T = highestTexture + 1;

  // Shift the kept items so they keep pointing at their own textures, materials and scenes.
  auto copy = std::make_unique<MergeCopy>(kept);
  for (int s = 0; s < copy->sceneCount; ++s) {
    Scene& scene = copy->scenes[s];
    for (int i = 0; i < scene.objectCount; ++i) {
      SceneObject& o = scene.objects[i];
      o.material = static_cast<uint8_t>(o.material + M);
      o.texture = static_cast<uint8_t>(o.texture + T);
      if (o.kind == kRenderScene) o.x = static_cast<int16_t>(o.x + n);
    }
  }
  for (Material& m : copy->materials) {
    m.stage1Texture = static_cast<uint8_t>(m.stage1Texture + T);
    m.stage2Texture = static_cast<uint8_t>(m.stage2Texture + T);
    // 32-bit wrap, as the stored field holds it.
    m.displaceMap =
        static_cast<int32_t>(static_cast<uint32_t>(m.displaceMap) + static_cast<uint32_t>(T));
  }
  for (TextureSlot& slot : copy->slots) {
    for (int k = 1; k < std::min<int>(slot.commandCount, kCommandEntryCount); ++k) {
      if (slot.commands[k].operation == kOpRenderScene) slot.commands[k].params[0] += n;
    }
  }

  TextureStore& store = ws.textures.store;
  store.switchSlot(store.working.currentSlot);  // the slot being edited, as it stands
  for (int64_t t = T; t < kTextureSlotCount; ++t) store.slots[t] = copy->slots[t - T];
  // The current slot may have been replaced: its working values come from the table again.
  store.working.size = store.currentSlot().size;
  store.working.commandCount = store.currentSlot().commandCount;
  for (int m = M; m < 255; ++m) ws.materials.materials[m] = copy->materials[m - M];
  for (int s = n; s < kSceneCount; ++s) ws.scenes.scenes[s] = copy->scenes[s - n];
  ws.scenes.sceneCount = static_cast<uint8_t>(std::min(n + copy->sceneCount, kSceneCount));
  return {n, M, T};
}

}  // namespace wf
