/*
 * Collects what a workspace uses as sets of 256 bits, one bit per operation, kind or command
 * number, so repeated uses cost nothing. The scans stop at the workspace's own counts, so scenes,
 * objects and modifiers stored beyond them do not register. The statistics text is the complement
 * of three of these sets, each up to a last number of its own.
 */
#include "pack/statistics.h"

#include <bitset>

#include "geometry/modifiers.h"

namespace wf {

namespace {
void listUnused(std::string& out, const std::bitset<256>& used, int last) {
  // The bound is inclusive: with 0 and 2 used and a last of 3, this appends "1,3,".
  for (int k = 0; k <= last; ++k) {
    if (!used.test(k)) out += std::to_string(k) + ",";
  }
}
}  // namespace

std::bitset<256> textureOperationsUsed(const Workspace& ws, int slotCount, int fromEntry) {
  std::bitset<256> used;
  const TextureStore& store = ws.textures.store;
  for (int t = 0; t < slotCount && t < kTextureSlotCount; ++t) {
    const TextureSlot slot = store.storedSlot(t);
    // A slot's count may exceed the entries it has room for, so both limits apply.
    for (int k = fromEntry; k < slot.commandCount && k < kCommandEntryCount; ++k) {
      const int op = slot.commands[k].operation;
      // An operation outside 0 to 255 has no bit, and set() would throw on it.
      if (op >= 0 && op < 256) used.set(op);
    }
  }
  return used;
}

std::bitset<256> objectKindsUsed(const Workspace& ws) {
  std::bitset<256> used;
  for (int s = 0; s < ws.scenes.sceneCount; ++s) {
    const Scene& scene = ws.scenes.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i) used.set(scene.objects[i].kind);
  }
  return used;
}

std::bitset<256> modifierKindsUsed(const Workspace& ws) {
  std::bitset<256> used;
  for (int s = 0; s < ws.scenes.sceneCount; ++s) {
    const Scene& scene = ws.scenes.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i) {
      const ModifierList& list = scene.modifiers[i];
      for (int e = 0; e < list.count; ++e) used.set(list.entries[e].kind);
    }
  }
  return used;
}

std::bitset<256> trackerCommandsUsed(const Workspace& ws) {
  std::bitset<256> used;
  for (int r = 0; r < kPlayedRows; ++r) used.set(ws.track.rows[r].command);
  return used;
}

std::string statisticsText(const Workspace& ws) {
  std::string out = "unused texture commands:";
  // The last index is one below the count because the list includes it; used operations past it
  // are in the set but never reported.
  listUnused(out, textureOperationsUsed(ws, kTextureSlotCount, 0), kExecutableOperationCount - 1);
  out += "unused objects:";
  // The statistics cover the kinds up to "fog" and the modifiers up to "anima-CYCLExyzP1P2".
  listUnused(out, objectKindsUsed(ws), kFog);
  out += "unused modifers:";
  listUnused(out, modifierKindsUsed(ws), kModAnimaCycle);
  return out;
}

}  // namespace wf
