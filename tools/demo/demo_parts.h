#pragma once
// The small vocabulary the example demo is written in: a texture as its list of commands, a
// material, an object with its modifiers, a scene. Each helper writes straight into the workspace
// tables, so the demo's files read as a description of the demo.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "geometry/modifiers.h"
#include "model/workspace.h"

namespace wf::demo {

struct Command {
  int operation;
  std::initializer_list<int> params;
  std::string_view text = {};
};

inline void texture(Workspace& ws, int slot, std::string_view name, int size,
                    std::initializer_list<Command> commands, int kind = kKindNormal) {
  TextureStore& store = ws.textures.store;
  store.switchSlot(slot);
  TextureSlot& s = store.currentSlot();
  s.setName(name);
  s.kind = kind;
  store.working.size = size;
  store.working.commandCount = 1;
  for (const Command& c : commands) {
    TextureCommand& entry = s.commands[store.working.commandCount++];
    entry.operation = c.operation;
    int j = 0;
    for (int p : c.params) entry.params[j++] = p;
    entry.setText(c.text);
  }
}

// Colours in the usual 0 to 1 range; the demo's lights are white, so a material's ambient colour
// is what an unlit face shows.
inline Material& material(Workspace& ws, int index, std::string_view name, Color4 diffuse,
                          Color4 ambient, Color4 specular = {1, 1, 1, 0}, float power = 40) {
  Material& m = ws.materials.materials[index];
  m.diffuse = diffuse;
  m.ambient = ambient;
  m.specular = specular;
  m.power = power;
  m.name = {};
  std::copy(name.begin(), name.end(), m.name.begin());
  return m;
}

inline void scene(Workspace& ws, int index) {
  ws.scenes.sceneCount = static_cast<uint8_t>(std::max<int>(ws.scenes.sceneCount, index + 1));
  ws.scenes.currentScene = static_cast<uint8_t>(index);
}

// A new object behind the current one of the current scene; it becomes the current object, so
// the modifiers that follow belong to it.
inline SceneObject& object(Workspace& ws, uint8_t kind, int x = 0, int y = 0, int z = 0) {
  Scene& s = ws.scenes.current();
  if (s.objectCount > 0) s.currentObject = static_cast<uint8_t>(s.objectCount - 1);
  createObject(ws.scenes, kind);
  s.clones[s.currentObject] = {};
  SceneObject& o = s.objects[s.currentObject];
  o.x = static_cast<int16_t>(x), o.y = static_cast<int16_t>(y), o.z = static_cast<int16_t>(z);
  return o;
}

inline SceneObject& size(SceneObject& o, int x, int y, int z) {
  o.sizeX = static_cast<int16_t>(x), o.sizeY = static_cast<int16_t>(y);
  o.sizeZ = static_cast<int16_t>(z);
  return o;
}

inline SceneObject& grid(SceneObject& o, int u, int v) {
  o.gridU = static_cast<uint8_t>(u), o.gridV = static_cast<uint8_t>(v);
  return o;
}

inline SceneObject& look(SceneObject& o, int texture, int material, int blend = 0) {
  o.texture = static_cast<uint8_t>(texture), o.material = static_cast<uint8_t>(material);
  o.blend = static_cast<uint8_t>(blend);
  return o;
}

// One modifier behind the current object's list: p1 is the "force"/"angle"/"amp" slot, p2 the
// "rad"/"freq" slot, (x, y, z) the centre.
inline void modifier(Workspace& ws, uint8_t kind, int p1, int p2, int x = 0, int y = 0, int z = 0) {
  Scene& s = ws.scenes.current();
  ModifierList& list = s.modifiers[s.currentObject];
  list.entries[list.count++] = {static_cast<int16_t>(x),  static_cast<int16_t>(y),
                                static_cast<int16_t>(z),  static_cast<int16_t>(p2),
                                static_cast<int16_t>(p1), kind};
}

// A sine animation of the modifiers behind it: speeds, then amplitudes (x, y, z, p2, p1 order as
// stored: centre, rad, force).
struct Wobble {
  int x = 0, y = 0, z = 0, rad = 0, force = 0;
};
inline void animate(Workspace& ws, uint8_t mode, const Wobble& speed, const Wobble& amplitude) {
  modifier(ws, kModAnimaSpeed, speed.force, speed.rad, speed.x, speed.y, speed.z);
  modifier(ws, mode, amplitude.force, amplitude.rad, amplitude.x, amplitude.y, amplitude.z);
}

inline void clones(Workspace& ws, int mode, int count, int coeff1, int coeff2 = 0) {
  Scene& s = ws.scenes.current();
  s.clones[s.currentObject] = {static_cast<uint8_t>(mode), static_cast<uint8_t>(count),
                               static_cast<int16_t>(coeff1), static_cast<int16_t>(coeff2)};
  // The copies are rewritten from the leader in every frame; only their places must exist.
  const uint8_t kind = s.objects[s.currentObject].kind;
  for (int k = 0; k < count; ++k) object(ws, kind);
}

// The parts of the demo, in the order the builder runs them.
void textures(Workspace& ws);
void materials(Workspace& ws);
void scenes(Workspace& ws);
void cameras(Workspace& ws);
void track(Workspace& ws);

}  // namespace wf::demo
