// Kept meshes: a mesh is reused only when nothing its build reads has changed, and then the
// vertices and the build state left behind are those a build would give.

#include <cstring>
#include <functional>
#include <string>

#include "geometry/mesh_cache.h"
#include "geometry/modifiers.h"
#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

// Objects of the fixture's scene, one per thing a build can read.
enum Fixture {
  kAnimatedSphere,  // an animation entry, a twist and a selection
  kLandscapeObject,
  kLoft,        // tube-loft2: carries its tilt from build to build
  kControlled,  // a flat run through the sphere's list by a local control link
  kPlainSprite,
};

class MeshCacheTest : public SceneFixture {
 protected:
  MeshCache cache;
  MeshBuilder reference;

  void SetUp() override {
    add(kSphere);
    addModifier(kAnimatedSphere, kModAnimaSin, 32, 640, 40, 30, 20);
    addModifier(kAnimatedSphere, kModTwistZ, 64, 6400);
    addModifier(kAnimatedSphere, kModSelectionSubtract, 0, 40, 30);
    addModifier(kAnimatedSphere, kModBendX, 32, 12800);
    SceneObject& land = add(kLandscape);
    land.material = 3;
    workspace->materials.materials[3].displaceMap = 7;
    workspace->materials.materials[3].displaceDepth = 80;
    TextureCopy& heights = workspace->deviceTextures.textures[7];
    heights.pixels.resize(static_cast<std::size_t>(heights.size) * heights.size * 4);
    for (std::size_t i = 0; i < heights.pixels.size(); ++i) {
      heights.pixels[i] = static_cast<uint8_t>(i * 13);
    }
    // One row: its last ring takes the tilt the build before it left.
    add(kTubeLoft2).gridV = 1;
    for (int ring = 0; ring < 40; ++ring) {
      addModifier(kLoft, kModMove, 0, 200 + ring, 0, ring * ring % 50, ring * 9);
    }
    SceneObject& flat = add(kFlat);
    flat.controlMode = kLocCS;
    flat.controlObject = kAnimatedSphere;
    addModifier(kControlled, kModTwistX, 16, 3200);
    add(kPlainSprite);
    workspace->meshes.state.clock = 1234;
    workspace->cameras.rotation = deriveViewRotation(workspace->cameras.current);
  }

  // The cache's mesh of `object`; beside it, what a build from the same state gives.
  MeshView both(int object) {
    scene().currentObject = static_cast<uint8_t>(object);
    reference.state = workspace->meshes.state;
    reference.buildCurrentObject(workspace->meshSources());
    return cache.meshOf(workspace->meshes, workspace->meshSources());
  }

  // The view holds the reference build's vertices to the byte, and the state is left as the
  // reference build left it.
  void expectAsBuilt(const MeshView& v, const std::string& what) {
    ASSERT_EQ(v.vertexCount, reference.vertices.vertexCount) << what;
    EXPECT_EQ(0, std::memcmp(v.vertices, reference.vertices.vertices.get(),
                             sizeof(MeshVertex) * static_cast<std::size_t>(v.vertexCount)))
        << what;
    const BuildState& a = workspace->meshes.state;
    const BuildState& b = reference.state;
    EXPECT_TRUE(a.selection == b.selection) << what;
    EXPECT_EQ(std::make_tuple(a.X, a.Y, a.Z, a.i, a.j, a.face, a.builtObject, a.timeScale,
                              a.timeScaleWrites, a.loftTilt, a.clock),
              std::make_tuple(b.X, b.Y, b.Z, b.i, b.j, b.face, b.builtObject, b.timeScale,
                              b.timeScaleWrites, b.loftTilt, b.clock))
        << what;
  }
};

TEST_F(MeshCacheTest, AKeptMeshIsWhatABuildWouldGive) {
  for (int round = 0; round < 3; ++round) {
    for (int object : {kAnimatedSphere, kLandscapeObject, kLoft, kControlled, kPlainSprite}) {
      const MeshView v = both(object);
      EXPECT_EQ(v.kept, round > 0) << object;
      expectAsBuilt(v, "object " + std::to_string(object) + " round " + std::to_string(round));
    }
  }
}

// Each change to something a build reads: the mesh is built again, and equals a fresh build.
TEST_F(MeshCacheTest, EveryInputItReadsMakesItBuildAgain) {
  struct Change {
    const char* what;
    int object;
    std::function<void(Workspace&)> change;
  };
  const Change changes[] = {
      {"the object moves", kAnimatedSphere,
       [](Workspace& ws) { ws.scenes.current().objects[kAnimatedSphere].x += 5; }},
      {"an entry of its list", kAnimatedSphere,
       [](Workspace& ws) { ws.scenes.current().modifiers[kAnimatedSphere].entries[1].p1 += 1; }},
      {"the clock, behind an animation", kAnimatedSphere,
       [](Workspace& ws) { ws.meshes.state.clock += 16; }},
      {"the control object's list", kControlled,
       [](Workspace& ws) { ws.scenes.current().modifiers[kAnimatedSphere].entries[3].p2 += 64; }},
      {"the control object itself", kControlled,
       [](Workspace& ws) { ws.scenes.current().objects[kAnimatedSphere].sizeX += 3; }},
      {"the camera's focus", kPlainSprite,
       [](Workspace& ws) {
         ws.cameras.current.focusY += 10;
         ws.cameras.rotation = deriveViewRotation(ws.cameras.current);
       }},
      {"the camera's scale", kPlainSprite, [](Workspace& ws) { ws.cameras.current.scale *= 2; }},
      {"the view mode", kPlainSprite, [](Workspace& ws) { ws.cameras.viewMode = ViewMode::kUp; }},
      {"a height it reads", kLandscapeObject,
       [](Workspace& ws) { ws.deviceTextures.textures[7].pixels[4 * 3] ^= 0xFF; }},
      {"the material's depth", kLandscapeObject,
       [](Workspace& ws) { ws.materials.materials[3].displaceDepth = 20; }},
      {"the tilt the last loft left", kLoft, [](Workspace& ws) { ws.meshes.state.loftTilt = 0.5; }},
  };
  for (const Change& c : changes) {
    both(c.object);
    ASSERT_TRUE(both(c.object).kept) << c.what;
    c.change(*workspace);
    const MeshView v = both(c.object);
    EXPECT_FALSE(v.kept) << c.what;
    expectAsBuilt(v, c.what);
  }
}

TEST_F(MeshCacheTest, TheClockAloneDoesNotRebuildAMeshThatDoesNotAnimate) {
  both(kPlainSprite);
  workspace->meshes.state.clock += 500;
  const MeshView v = both(kPlainSprite);
  EXPECT_TRUE(v.kept);
  expectAsBuilt(v, "a sprite after the clock moved");
}

TEST_F(MeshCacheTest, MeshesNotDrawnSinceTheLastFrameAreDropped) {
  both(kAnimatedSphere);
  both(kPlainSprite);
  cache.dropUnused();
  both(kPlainSprite);
  cache.dropUnused();
  EXPECT_TRUE(both(kPlainSprite).kept);
  EXPECT_FALSE(both(kAnimatedSphere).kept) << "not asked for during the last frame";
}

TEST_F(MeshCacheTest, MeshesPastTheBoundAreBuiltEveryFrame) {
  // Large grids, each 240,000 vertices: the bound holds eight of them.
  std::vector<int> large;
  for (int k = 0; k < 9; ++k) {
    SceneObject& o = add(kSphere);
    o.gridU = o.gridV = 200;
    large.push_back(scene().currentObject);
  }
  for (int round = 0; round < 2; ++round) {
    int kept = 0;
    for (int object : large) {
      const MeshView v = both(object);
      kept += v.kept ? 1 : 0;
      expectAsBuilt(v, "large object " + std::to_string(object));
    }
    EXPECT_EQ(kept, round == 0 ? 0 : 8);
    cache.dropUnused();
  }
}

}  // namespace
}  // namespace wf::test
