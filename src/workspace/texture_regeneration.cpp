/*
 * Works out which texture slots have commands to run for a load, a scene or its meshes, then runs
 * them one slot per step. The selectors mark slot numbers in a bitset and pass it to one filter,
 * which turns it into an ascending list. The stepping class walks that list: each step makes a
 * slot current in the store, runs its commands there and uploads the result.
 */
#include "workspace/texture_regeneration.h"

#include <algorithm>
#include <bitset>

#include "texgen/executor.h"
#include "texgen/texture_operations.h"

namespace wf {

namespace {

// Slots 250 to 254 are never read from a pack, so a load has nothing to regenerate there.
constexpr int kLoadedSlots = 250;

// Command entries are used from index 1, so a count of 1 is an empty list and the slot is left
// out.
std::vector<int> inOrder(const std::bitset<kTextureSlotCount>& slots, const TextureStore& store) {
  std::vector<int> list;
  for (int t = 0; t < kLoadedSlots; ++t) {
    if (slots.test(t) && store.slots[t].commandCount > 1) list.push_back(t);
  }
  return list;
}

// Numbers outside 0 .. 249 are dropped, so a material or object may carry one without disturbing
// the bitset.
void addSlot(std::bitset<kTextureSlotCount>& slots, int slot) {
  if (slot >= 0 && slot < kLoadedSlots) slots.set(slot);
}

}  // namespace

std::vector<int> slotsWithCommands(const TextureStore& store) {
  return inOrder(std::bitset<kTextureSlotCount>().set(), store);
}

// Follows scenes through a work list. A scene is marked in `reached` before it is queued, so
// scenes that render each other end the loop: if scene 2 shows a texture that renders scene 2, the
// second visit is refused. `scene` itself is not range checked and must be valid.
std::vector<int> slotsShownByScene(const Workspace& ws, int scene) {
  std::bitset<kTextureSlotCount> slots, scanned;
  std::bitset<kSceneCount> reached;
  std::vector<int> pending{scene};
  auto reach = [&](int s) {
    if (s >= 0 && s < ws.scenes.sceneCount && !reached.test(s)) {
      reached.set(s);
      pending.push_back(s);
    }
  };
  reached.set(scene);
  const TextureStore& store = ws.textures.store;
  while (!pending.empty()) {
    const Scene& s = ws.scenes.scenes[pending.back()];
    pending.pop_back();
    for (int i = 0; i < s.objectCount; ++i) {
      const SceneObject& o = s.objects[i];
      addSlot(slots, o.texture);
      const Material& m = ws.materials.materials[o.material];
      addSlot(slots, m.stage1Texture);
      addSlot(slots, m.stage2Texture);
      addSlot(slots, m.displaceMap);
      if (o.kind == kRenderScene) reach(o.x);
    }
    // A texture that renders a scene needs that scene's textures too.
    for (int t = 0; t < kLoadedSlots; ++t) {
      // `slots` grows over all scenes visited, and `scanned` keeps a slot's commands from being
      // read again for each further scene.
      if (!slots.test(t) || scanned.test(t)) continue;
      scanned.set(t);
      const TextureSlot& slot = store.slots[t];
      for (int k = 1; k < std::min<int>(slot.commandCount, kCommandEntryCount); ++k) {
        if (slot.commands[k].operation == kOpRenderScene) reach(slot.commands[k].params[0]);
      }
    }
  }
  return inOrder(slots, store);
}

std::vector<int> slotsReadByMeshes(const Workspace& ws, int scene) {
  std::bitset<kTextureSlotCount> slots;
  const Scene& s = ws.scenes.scenes[scene];
  for (int i = 0; i < s.objectCount; ++i) {
    addSlot(slots, ws.materials.materials[s.objects[i].material].displaceMap);
  }
  return inOrder(slots, ws.textures.store);
}

TextureRegeneration::TextureRegeneration(Workspace& ws, std::vector<int> slots)
    : ws_(ws), slots_(std::move(slots)) {
  ws_.textures.liveMode = false;
  if (slots_.empty()) ws_.textures.store.switchSlot(0);
}

// The slot must be current before the run, because both the run and the upload work on the store's
// current slot.
void TextureRegeneration::step() {
  if (done()) return;
  TextureStore& store = ws_.textures.store;
  store.switchSlot(slots_[next_++]);
  regenerate(ws_.textures, ws_.random);
  uploadCurrentTexture(ws_.deviceTextures, store);
}

void TextureRegeneration::runAll() {
  while (!done()) step();
}

}  // namespace wf
