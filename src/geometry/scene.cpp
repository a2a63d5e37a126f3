/*
 * Edits the scene tables: inserts, copies, deletes and reorders objects, and adds, removes or
 * resets scenes. An object is spread over three parallel arrays under one index, so slots are
 * copied or swapped across all three together. Control links are stored as indices, so inserting
 * or deleting in the middle renumbers them before the slots move. Operations that can be refused
 * check their limits first and return false with nothing changed.
 */
#include "geometry/scene.h"

#include <utility>

namespace wf {

const std::array<std::string_view, 7> kBlendModeNames = {
    "none", "alpha +", "alpha -", "alpha - (reverse)", "min", "max", "alpha-channel"};

const std::array<std::string_view, 6> kNormalModeNames = {"nrml: -1",  "nrml: 0",  "nrml: 1",
                                                          "nrml: -1*", "nrml: 1*", "nrml:unv"};

namespace {

void copySlot(Scene& s, int to, int from) {
  s.objects[to] = s.objects[from];
  s.modifiers[to] = s.modifiers[from];
  s.clones[to] = s.clones[from];
}

void swapSlots(Scene& s, int a, int b) {
  std::swap(s.objects[a], s.objects[b]);
  std::swap(s.modifiers[a], s.modifiers[b]);
  std::swap(s.clones[a], s.clones[b]);
}

// Objects linked to a control object behind `cur` follow it when the objects behind move.
void shiftControlLinks(Scene& s, int cur, int by) {
  // Must run while objectCount still has its old value and before slots are copied, so that copies
  // carry the new numbers. With cur = 2 and by = +1, a link to 4 becomes 5, while a link to 2
  // stays.
  for (int i = 0; i < s.objectCount; ++i) {
    SceneObject& o = s.objects[i];
    if (o.controlMode != kNoControl && o.controlObject > cur) {
      o.controlObject = static_cast<uint8_t>(o.controlObject + by);
    }
  }
}

// Makes room at cur + 1 by moving objects cur + 1 .. n - 1 up by one.
void openSlotBehind(Scene& s, int cur) {
  // Runs from the top down so that no slot is overwritten before it is read: with 5 objects and
  // cur = 2, 4 goes to 5, then 3 to 4. It writes slot objectCount, so the caller must have checked
  // for room, and it leaves the count to the caller.
  for (int i = s.objectCount; i > cur + 1; --i) copySlot(s, i, i - 1);
}

}  // namespace

// Inserts directly behind the current object, or at slot 0 in an empty scene, and makes the new
// object current.
bool createObject(SceneTables& tables, uint8_t kind) {
  Scene& s = tables.current();
  if (s.objectCount >= kMaxObjects) return false;
  int target = 0;
  if (s.objectCount > 0) {
    const int cur = s.currentObject;
    shiftControlLinks(s, cur, +1);
    // The new object starts as a copy of the current one: it keeps that texture and clone record.
    openSlotBehind(s, cur);
    copySlot(s, cur + 1, cur);
    target = cur + 1;
  }
  SceneObject& o = s.objects[target];
  // Read before the reset below, which would clear it.
  const uint8_t texture = o.texture;
  o = SceneObject{};
  o.sizeX = o.sizeY = o.sizeZ = 64;
  o.kind = kind;
  o.gridU = o.gridV = 32;
  o.repeatU = o.repeatV = 1;
  o.texture = texture;
  // Zeroing the count is enough to empty the list, since loops over the entries stop at it.
  s.modifiers[target].count = 0;
  s.currentObject = static_cast<uint8_t>(target);
  ++s.objectCount;
  tables.currentModifier = -1;
  return true;
}

// Unlike createObject, the copy keeps every field, its modifiers and its clone record. An empty
// scene is refused because there is nothing to copy.
bool copyObject(SceneTables& tables) {
  Scene& s = tables.current();
  if (s.objectCount >= kMaxObjects || s.objectCount == 0) return false;
  const int cur = s.currentObject;
  shiftControlLinks(s, cur, +1);
  openSlotBehind(s, cur);
  copySlot(s, cur + 1, cur);
  s.currentObject = static_cast<uint8_t>(cur + 1);
  ++s.objectCount;
  return true;
}

// Refuses to remove the last remaining object, so the current index still has an object to name.
bool deleteObject(SceneTables& tables) {
  Scene& s = tables.current();
  if (s.objectCount < 2) return false;
  const int cur = s.currentObject;
  shiftControlLinks(s, cur, -1);
  // Runs upward, so each slot is read before it is overwritten. The old last slot keeps its
  // contents but falls outside the count.
  for (int i = cur; i + 1 < s.objectCount; ++i) copySlot(s, i, i + 1);
  --s.objectCount;
  // The index normally stays and now names the object that moved in. Deleting the last of 3
  // objects moves it from 2 to 1.
  if (s.currentObject >= s.objectCount) s.currentObject = static_cast<uint8_t>(s.objectCount - 1);
  // Selects the last modifier of the object now current, or -1 when its list is empty.
  tables.currentModifier = s.modifiers[s.currentObject].count - 1;
  return true;
}

// The copy goes to the end, so no existing index shifts and no links need renumbering.
bool appendCopy(SceneTables& tables) {
  Scene& s = tables.current();
  if (s.objectCount >= kMaxObjects) return false;
  copySlot(s, s.objectCount, s.currentObject);
  s.currentObject = s.objectCount;
  ++s.objectCount;
  return true;
}

ObjectCopy copyOfCurrentObject(const SceneTables& tables) {
  const Scene& s = tables.current();
  return {s.objects[s.currentObject], s.modifiers[s.currentObject]};
}

bool appendObject(SceneTables& tables, const ObjectCopy& copy) {
  Scene& s = tables.current();
  if (s.objectCount >= kMaxObjects) return false;
  const int at = s.objectCount;
  s.objects[at] = copy.object;
  s.modifiers[at] = copy.modifiers;
  // The copy carries no clone record, and the slot may still hold one from an earlier object.
  s.clones[at] = {};
  s.currentObject = static_cast<uint8_t>(at);
  s.objectCount = static_cast<uint8_t>(at + 1);
  tables.currentModifier = copy.modifiers.count - 1;
  return true;
}

// Up means towards higher indices; the current index moves along, so the same object stays
// current.
bool moveObjectUp(SceneTables& tables) {
  Scene& s = tables.current();
  if (s.currentObject + 1 >= s.objectCount) return false;
  swapSlots(s, s.currentObject, s.currentObject + 1);
  ++s.currentObject;
  return true;
}

bool moveObjectDown(SceneTables& tables) {
  Scene& s = tables.current();
  if (s.currentObject == 0) return false;
  swapSlots(s, s.currentObject, s.currentObject - 1);
  --s.currentObject;
  return true;
}

// The index is checked as an int before it is narrowed to eight bits.
bool selectObject(SceneTables& tables, int index) {
  Scene& s = tables.current();
  if (index < 0 || index >= s.objectCount) return false;
  s.currentObject = static_cast<uint8_t>(index);
  return true;
}

namespace {

// A sphere of the given size with every other field 0, and no modifiers, as object 0.
void startWithOneSphere(Scene& s, int16_t size) {
  s.objectCount = 1;
  s.currentObject = 0;
  SceneObject& o = s.objects[0];
  // The control link survives the reset; a caller that wants none clears it itself, as addScene
  // does.
  const uint8_t control = o.controlObject, controlMode = o.controlMode;
  o = SceneObject{};
  o.sizeX = o.sizeY = o.sizeZ = size;
  o.gridU = o.gridV = 32;
  o.repeatU = o.repeatV = 1;
  o.controlObject = control;
  o.controlMode = controlMode;
  s.modifiers[0].count = 0;
}

}  // namespace

bool addScene(SceneTables& tables) {
  if (tables.sceneCount >= kSceneCount) return false;
  // The old count is the new scene's index: with 2 scenes, the new one is 2 and the count becomes
  // 3.
  tables.currentScene = tables.sceneCount++;
  Scene& s = tables.current();
  startWithOneSphere(s, 64);
  s.objects[0].controlObject = s.objects[0].controlMode = 0;
  tables.currentModifier = -1;
  return true;
}

// Removes the highest-numbered scene, whichever is current, and makes the new last one current.
// Its data stays in the table, so addScene has to reset the slot.
bool deleteLastScene(SceneTables& tables) {
  if (tables.sceneCount <= 1) return false;
  --tables.sceneCount;
  tables.currentScene = static_cast<uint8_t>(tables.sceneCount - 1);
  return true;
}

void clearCurrentScene(SceneTables& tables) {
  tables.currentModifier = 0;
  startWithOneSphere(tables.current(), 32);
}

}  // namespace wf
