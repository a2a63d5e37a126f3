// Writes the example scene layers of examples/ from readable code, so they can be rebuilt:
// usage: scene_examples OUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/file_io.h"
#include "geometry/scene.h"
#include "geometry/scene_text.h"

namespace {

using namespace wf;

// A new object copies the texture and clone record of the one it is created behind; examples
// start each object without clones.
SceneObject& addObject(SceneTables& t, uint8_t kind) {
  createObject(t, kind);
  Scene& s = t.current();
  s.clones[s.currentObject] = {};
  return s.objects[s.currentObject];
}

void addModifier(SceneTables& t, uint8_t kind, int x, int y, int z, int p1, int p2) {
  Scene& s = t.current();
  ModifierList& list = s.modifiers[s.currentObject];
  list.entries[list.count++] = {static_cast<int16_t>(x),  static_cast<int16_t>(y),
                                static_cast<int16_t>(z),  static_cast<int16_t>(p2),
                                static_cast<int16_t>(p1), kind};
}

// A twisted column, a ring of cloned tori and a bent, waving flag.
void shapes(SceneTables& t) {
  SceneObject& column = addObject(t, kCylinder);
  column.sizeZ = 160;
  column.gridU = 24;
  column.gridV = 24;
  addModifier(t, 4, 0, 0, 0, 64, 12800);  // twist z, force 1, radius 200

  SceneObject& ring = addObject(t, kTorus);
  ring.x = 160;
  ring.sizeX = 16;
  ring.sizeY = 16;
  ring.sizeZ = 24;
  ring.gridU = 12;
  ring.gridV = 16;
  t.current().clones[t.current().currentObject] = {0, 5, -160, 0};  // rotate xz, five clones
  for (int k = 0; k < 5; ++k) addObject(t, kTorus);                 // the slots the clones fill

  SceneObject& flag = addObject(t, kFlat);
  flag.y = -128;
  flag.sizeX = 96;
  flag.sizeY = 48;
  addModifier(t, 37, 32, 0, 16, 24, 12);  // gl.waves
  addModifier(t, 29, 0, 0, 0, 32, 6400);  // bend x
}

// Objects that share a control object: a sphere leader and three orbiting cubes over glCS.
void group(SceneTables& t) {
  addObject(t, kSphere);
  addModifier(t, 13, 0, 0, 0, 32, 0);  // gl.rotate z, turns every member with it
  for (int k = 0; k < 3; ++k) {
    SceneObject& cube = addObject(t, kCube);
    cube.x = static_cast<int16_t>(128 * (k - 1));
    cube.y = 192;
    cube.sizeX = cube.sizeY = cube.sizeZ = 24;
    cube.gridU = cube.gridV = 4;
    cube.controlObject = 0;
    cube.controlMode = kGlCS;
  }
}

bool save(const std::filesystem::path& path, void (*build)(SceneTables&)) {
  auto tables = std::make_unique<SceneTables>();
  build(*tables);
  const Result written = writeFileAtomically(path, writeSceneLayer(*tables));
  if (!written.ok)
    std::fprintf(stderr, "scene_examples: %s: %s\n", path.c_str(), written.message.c_str());
  return written.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scene_examples OUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  return save(folder / "shapes.wsl", shapes) && save(folder / "group.wsl", group) ? 0 : 1;
}
