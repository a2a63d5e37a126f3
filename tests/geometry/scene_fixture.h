#pragma once
// A workspace with helpers to put objects and modifiers into the current scene and build meshes.

#include <gtest/gtest.h>

#include <memory>

#include "model/workspace.h"

namespace wf::test {

class SceneFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  SceneTables& tables = workspace->scenes;
  Scene& scene() { return tables.current(); }

  // Creates an object behind the current one and returns it; clone records start empty.
  SceneObject& add(uint8_t kind) {
    EXPECT_TRUE(createObject(tables, kind));
    scene().clones[scene().currentObject] = {};
    return scene().objects[scene().currentObject];
  }
  Modifier& addModifier(int object, uint8_t kind, int p1 = 0, int p2 = 0, int x = 0, int y = 0,
                        int z = 0) {
    ModifierList& list = scene().modifiers[object];
    Modifier& m = list.entries[list.count++];
    m = {static_cast<int16_t>(x),  static_cast<int16_t>(y),  static_cast<int16_t>(z),
         static_cast<int16_t>(p2), static_cast<int16_t>(p1), kind};
    return m;
  }

  // Builds object `index` with the current camera; returns its vertex count.
  int build(int index) {
    scene().currentObject = static_cast<uint8_t>(index);
    workspace->cameras.rotation = deriveViewRotation(workspace->cameras.current);
    workspace->meshes.buildCurrentObject(workspace->meshSources());
    return workspace->meshes.vertices.vertexCount;
  }
  const MeshVertex& vertex(int k) const { return workspace->meshes.vertices.vertices[k]; }
};

}  // namespace wf::test
