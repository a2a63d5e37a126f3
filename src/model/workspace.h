#pragma once
// All the tables of one open workspace. The editor owns one; each test and each CLI command builds
// its own, so nothing lives in globals.

#include <string>

#include "base/random_generator.h"
#include "geometry/camera.h"
#include "geometry/material.h"
#include "geometry/mesh_builder.h"
#include "geometry/scene.h"
#include "music/song_sounds.h"
#include "samplegen/sample_store.h"
#include "texgen/texture_copies.h"
#include "texgen/texture_generator.h"
#include "timeline/animation_clock.h"
#include "timeline/track.h"
#include "timeline/tracker.h"

namespace wf {

inline constexpr std::string_view kDefaultFontFile = "ziviz.wbmp";

struct Workspace {
  RandomGenerator random;
  TextureGenerator textures;
  TextureCopies deviceTextures;
  SceneTables scenes;
  CameraState cameras;
  MaterialTable materials;
  MeshBuilder meshes;
  Track track;
  Tracker tracker;
  AnimationClock clock;
  SampleGenerator samples;
  // The samples of the track's music that are sounds of `samples` (not part of a pack either).
  music::MusicSounds musicSounds;
  std::string fontFileName{kDefaultFontFile};

  MeshSources meshSources() const { return {scenes, cameras, materials, deviceTextures}; }
  TrackerTargets trackerTargets() {
    return {track, scenes, materials, cameras, meshes.state, clock};
  }
};

}  // namespace wf
