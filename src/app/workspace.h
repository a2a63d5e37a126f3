#pragma once
// All the tables of one open workspace. The editor owns one; each test and each CLI command builds
// its own, so nothing lives in globals.

#include "base/random_generator.h"
#include "geometry/mesh_builder.h"
#include "geometry/scene.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/texture_copies.h"
#include "texgen/texture_generator.h"

namespace wf {

struct Workspace {
  RandomGenerator random;
  TextureGenerator textures;
  TextureCopies deviceTextures;
  SceneTables scenes;
  CameraState cameras;
  MaterialTable materials;
  MeshBuilder meshes;

  MeshSources meshSources() const { return {scenes, cameras, materials, deviceTextures}; }
};

}  // namespace wf
