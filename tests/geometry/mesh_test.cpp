// Meshes whose vertices follow from the generators, the camera and the normal rules.

#include <cmath>

#include "geometry/modifiers.h"
#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class MeshTest : public SceneFixture {
 protected:
  static double length(const float* v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  }
  // The largest magnitude of stored component c over the built vertices.
  double extent(int c, int count) {
    double m = 0;
    for (int k = 0; k < count; ++k) m = std::max(m, std::fabs(double{vertex(k).position[c]}));
    return m;
  }
};

TEST_F(MeshTest, SphereAndCubeCounts) {
  add(kSphere);
  EXPECT_EQ(build(0), 6144);
  EXPECT_EQ(workspace->meshes.vertices.triangleCount, 2048);
  add(kCube);
  EXPECT_EQ(build(1), 36864);
  EXPECT_EQ(workspace->meshes.vertices.triangleCount, 12288);
  EXPECT_EQ(workspace->meshes.state.face, 6) << "the face value stays at 6 after a cube";
  // Face 1 starts at vertex 6144: its first corner is (A, B) = (-180, -180) turned by 90 degrees.
  // Face 0 at (X, Y, Z) = (-sx * -180/180, ..., -sz * 180/180) = (1, 1, -1) in mesh units.
  const float* f0 = vertex(0).position;
  EXPECT_NEAR(f0[0], -1, 1e-6);  // x' = -x
  EXPECT_NEAR(f0[2], 1, 1e-6);   // y' = y
  EXPECT_NEAR(f0[1], 1, 1e-6);   // z' = -z
  const float* f1 = vertex(6144).position;
  EXPECT_NEAR(f1[0], -1, 1e-6);
  EXPECT_NEAR(f1[1], -1, 1e-6);
}

TEST_F(MeshTest, DefaultCameraLooksDownMinusZWithXToTheLeftAndYDown) {
  SceneObject& o = add(kSphere);
  o.sizeX = o.sizeY = o.sizeZ = 0;
  o.y = 64;
  build(0);
  EXPECT_NEAR(vertex(0).position[0], 0, 1e-6);
  EXPECT_NEAR(vertex(0).position[1], 0, 1e-6);  // z'
  EXPECT_NEAR(vertex(0).position[2], 1, 1e-6);  // y'
  o.y = 0;
  o.x = 64;
  build(0);
  EXPECT_NEAR(vertex(0).position[0], -1, 1e-6);
  o.x = 0;
  o.z = 64;
  build(0);
  EXPECT_NEAR(vertex(0).position[1], -1, 1e-6) << "toward the aim point: nearer the viewer";
}

TEST_F(MeshTest, SphereSizesAreItsSemiAxes) {
  SceneObject& o = add(kSphere);
  o.sizeX = 64;
  o.sizeY = 32;
  o.sizeZ = 16;
  const int n = build(0);
  EXPECT_NEAR(extent(0, n), 1.0, 1e-3);
  EXPECT_NEAR(extent(2, n), 0.5, 1e-3);
  EXPECT_NEAR(extent(1, n), 0.25, 1e-3);
}

TEST_F(MeshTest, PoleNormalsUseTheNextRowAndTheSeamIsSmooth) {
  SceneObject& o = add(kSphere);
  o.repeatU = 3;
  build(0);
  EXPECT_NEAR(length(vertex(0).normal), 1.0, 1e-5) << "row 0 collapses to the pole";
  const int nU = 32;
  for (int i : {0, 5, 31}) {
    const MeshVertex& seam = vertex(6 * (i * nU + nU - 1) + 1);  // P01 of the last quad: (i, nU)
    const MeshVertex& first = vertex(6 * (i * nU));              // P00 of the first quad: (i, 0)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(seam.normal[c], first.normal[c]) << i;
    EXPECT_FLOAT_EQ(seam.u, 3.0f) << "u at the seam is 1 * repeatU";
    EXPECT_FLOAT_EQ(first.u, 0.0f);
  }
}

TEST_F(MeshTest, NormalModesScaleTheNormal) {
  SceneObject& o = add(kTorus);
  const int n = build(0);
  std::vector<MeshVertex> outward(workspace->meshes.vertices.vertices.get(),
                                  workspace->meshes.vertices.vertices.get() + n);
  for (int mode : {1, 2, 3, 4, 5}) {
    o.normalMode = static_cast<uint8_t>(mode);
    build(0);
    const float sign = mode == 1 ? 0.f : (mode == 2 || mode == 4) ? -1.f : 1.f;
    for (int k = 0; k < n; k += 97) {
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(vertex(k).normal[c], sign * outward[k].normal[c]) << mode;
    }
  }
}

TEST_F(MeshTest, LandscapeHeightsComeOnlyFromNormalTextures) {
  SceneObject& o = add(kLandscape);
  o.gridU = o.gridV = 4;
  Material& m = workspace->materials.materials[0];
  m.displaceMap = 5;
  m.displaceDepth = 100;
  TextureCopy& map = workspace->deviceTextures.textures[5];
  map.pixels.assign(static_cast<std::size_t>(map.size) * map.size * 4, 255);
  map.kind = kKindRenderTarget;
  int n = build(0);
  EXPECT_NEAR(extent(2, n), 0.0, 1e-9) << "a render target gives a flat landscape";
  map.kind = kKindNormal;
  n = build(0);
  // Y = -(100 * 64 * 255) / 16384 = -99.61 object units, -1.556 mesh units; y' = y.
  EXPECT_NEAR(vertex(0).position[2], -100 * 64 * 255 / 16384.0 / 64, 1e-5);
}

TEST_F(MeshTest, TorusOfOddGridOverlapsItsFirstRing) {
  SceneObject& o = add(kTorus);
  o.gridU = 8;
  o.gridV = 15;
  build(0);
  // Row r, column j is P00 of quad (r, j) for r < nV, and P10 of quad (r - 1, j) for r = nV.
  const MeshVertex& ring1 = vertex(6 * (1 * 8 + 2));
  const MeshVertex& ring15 = vertex(6 * (14 * 8 + 2) + 2);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(ring1.position[c], ring15.position[c], 1e-5);
}

TEST_F(MeshTest, TubeLoftFollowsItsEntriesThenThePlainTube) {
  SceneObject& o = add(kTubeLoft);
  o.gridU = 4;
  o.gridV = 8;
  for (int k = 0; k < 3; ++k) addModifier(0, 0, 0, 256, 640);  // breath with force 0: no change
  build(0);
  auto centreX = [&](int ring) {  // mean x' of the ring's four corners
    double sum = 0;
    for (int j = 0; j < 4; ++j) {
      sum += ring < 8 ? vertex(6 * (ring * 4 + j)).position[0]
                      : vertex(6 * (7 * 4 + j) + 2).position[0];
    }
    return sum / 4;
  };
  for (int ring = 0; ring < 3; ++ring) EXPECT_NEAR(centreX(ring), -10, 1e-5) << ring;
  for (int ring = 3; ring <= 8; ++ring) EXPECT_NEAR(centreX(ring), 0, 1e-5) << ring;
}

TEST_F(MeshTest, PostprocessorIgnoresTheCamera) {
  add(kPostprocessor);
  workspace->cameras.current = {10, 20, 30, 400, -50, 7, 0.5, 3.0};
  const int n = build(0);
  EXPECT_NEAR(vertex(0).position[0], -1, 1e-6);
  EXPECT_NEAR(vertex(0).position[2], -1, 1e-6);
  EXPECT_NEAR(extent(0, n), 1, 1e-6);
  EXPECT_EQ(extent(1, n), 0);
}

TEST_F(MeshTest, SpritesFaceTheViewerWhateverTheCamera) {
  add(kSprite);
  const int n = build(0);
  std::vector<MeshVertex> front(workspace->meshes.vertices.vertices.get(),
                                workspace->meshes.vertices.vertices.get() + n);
  workspace->cameras.current.aimX = 300;
  workspace->cameras.current.roll = 0.7;
  build(0);
  for (int k = 0; k < n; k += 13) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(vertex(k).position[c], front[k].position[c], 1e-5);
  }
}

// The trapeze and skew kinds divide by (size + 1); a size of -1 leaves those terms out instead of
// filling the object with NaN and infinity.
TEST_F(MeshTest, TrapezeAndSkewOnASizeOfMinusOneStayFinite) {
  struct Case {
    uint8_t kind;
    int16_t SceneObject::*size;
  } cases[] = {{23, &SceneObject::sizeY},
               {24, &SceneObject::sizeX},
               {26, &SceneObject::sizeY},
               {28, &SceneObject::sizeZ}};
  for (const Case& c : cases) {
    scene().objectCount = 0;
    SceneObject& o = add(kSphere);
    o.gridU = 3, o.gridV = 2;
    o.*c.size = -1;
    scene().modifiers[0].count = 0;
    addModifier(0, c.kind, 64, 64);
    const int n = build(0);
    ASSERT_GT(n, 0);
    for (int k = 0; k < n; ++k) {
      for (int a = 0; a < 3; ++a) {
        ASSERT_TRUE(std::isfinite(vertex(k).position[a])) << int{c.kind} << " vertex " << k;
        ASSERT_TRUE(std::isfinite(vertex(k).normal[a])) << int{c.kind} << " vertex " << k;
      }
    }
  }
}

// A time scale set only on the last rows (built on another core when the grid is split) must
// still reach the frame loop, as it does in a single pass.
TEST_F(MeshTest, TimeScaleFromRowsBuiltElsewhereIsKept) {
  SceneObject& o = add(kSphere);
  o.gridU = o.gridV = 64;
  addModifier(0, 45, 0, 32, 0, 0, -64);  // "new selection" around the south pole
  addModifier(0, 63, 0, 512);            // "time scaller"
  build(0);
  EXPECT_EQ(workspace->meshes.state.timeScale, 512);
}

// The time scale is what the last point to write one wrote last. Here the control object's list
// deselects the last point of the last row before its own time scaler, which runs on the first
// points of that row: the last write is the last point's, from the object's own list.
TEST_F(MeshTest, TimeScaleIsTheLastPointsThroughAChainOfLists) {
  SceneObject& flat = add(kFlat);
  flat.sizeX = flat.sizeY = 64;  // from (1, -1) at column 0, row 0 to (-1, 1) at the last
  flat.gridU = flat.gridV = 8;
  addModifier(0, kModTimeScaler, 0, 100);
  add(kSphere);
  addModifier(1, kModNewSelection, 0, 32, 64, 64);  // the points within 0.5 of (1, 1)
  addModifier(1, kModTimeScaler, 0, 200);
  scene().objects[0].controlObject = 1;
  scene().objects[0].controlMode = kLocCS;
  build(0);
  EXPECT_EQ(workspace->meshes.state.timeScale, 100);
}

TEST_F(MeshTest, BuildsPastTheVertexArrayAreRefused) {
  SceneObject& cube = add(kCube);
  cube.gridU = cube.gridV = 95;
  EXPECT_EQ(build(0), 36 * 95 * 95);
  cube.gridU = cube.gridV = 96;
  EXPECT_EQ(build(0), 0);
  EXPECT_TRUE(workspace->meshes.tooLarge());
  SceneObject& sphere = add(kSphere);
  sphere.gridU = sphere.gridV = 234;
  EXPECT_EQ(build(1), 0);
  sphere.gridU = 233;
  sphere.gridV = 234;
  EXPECT_EQ(build(1), 6 * 233 * 234);
  EXPECT_FALSE(workspace->meshes.tooLarge());
}

TEST_F(MeshTest, ZeroGridIsAnEmptyMesh) {
  add(kSphere).gridV = 0;
  EXPECT_EQ(build(0), 0);
  EXPECT_EQ(workspace->meshes.vertices.triangleCount, 0);
}

TEST_F(MeshTest, ControlObjectsApplyTheirListsOnce) {
  // Object 1 (locCS) and object 0 control each other: each list runs once per point.
  SceneObject& a = add(kSphere);
  a.sizeX = a.sizeY = a.sizeZ = 0;
  addModifier(0, 34, 0, 0, 64);  // move +1 x
  SceneObject& b = add(kSphere);
  b.sizeX = b.sizeY = b.sizeZ = 0;
  addModifier(1, 34, 0, 0, 0, 128);  // move +2 y
  scene().objects[0].controlObject = 1;
  scene().objects[0].controlMode = kLocCS;
  scene().objects[1].controlObject = 0;
  scene().objects[1].controlMode = kLocCS;
  build(0);
  EXPECT_NEAR(vertex(0).position[0], -1, 1e-9);
  EXPECT_NEAR(vertex(0).position[2], 2, 1e-9);
  // Over glCS the control object's position comes along.
  scene().objects[0].controlMode = kGlCS;
  scene().objects[1].x = 640;
  build(0);
  EXPECT_NEAR(vertex(0).position[0], -11, 1e-6);
}

}  // namespace
}  // namespace wf::test
