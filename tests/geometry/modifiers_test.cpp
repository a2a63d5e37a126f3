#include "geometry/modifiers.h"

#include <bit>
#include <cmath>
#include <random>

#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class ModifierTest : public SceneFixture {
 protected:
  void SetUp() override { add(kSphere); }
  BuildState& st() { return workspace->meshes.state; }
  // Runs object 0's list on one point at grid position (i, j).
  std::array<double, 3> run(double x, double y, double z, int i = 0, int j = 0) {
    st().X = x, st().Y = y, st().Z = z;
    st().i = i, st().j = j;
    applyModifierStack(st(), scene(), 0);
    return {st().X, st().Y, st().Z};
  }
  static void expectNear(const std::array<double, 3>& p, double x, double y, double z) {
    EXPECT_NEAR(p[0], x, 1e-9);
    EXPECT_NEAR(p[1], y, 1e-9);
    EXPECT_NEAR(p[2], z, 1e-9);
  }
};

TEST_F(ModifierTest, EmptyListKeepsThePointOrAddsTheControlObjectsPosition) {
  expectNear(run(1, 2, 3), 1, 2, 3);
  scene().objects[0].x = 64;
  scene().objects[0].z = -128;
  st().controlFlag = 1;
  expectNear(run(1, 2, 3), 2, 2, 1);
}

TEST_F(ModifierTest, RotateZTurnsPointsInsideItsRadiusOnly) {
  addModifier(0, 10, 64, 6400);  // rotate z, 90 degrees, radius 100
  expectNear(run(1, 0, 5), 0, 1, 5);
  expectNear(run(200, 0, 0), 200, 0, 0);
  scene().modifiers[0].entries[0].p2 = 0;
  expectNear(run(1, 0, 5), 1, 0, 5);  // radius 0: nothing is inside
}

TEST_F(ModifierTest, SelectionLimitsLaterEntriesUntilReselected) {
  addModifier(0, 40, 0, 64);  // selection -, radius 1 at the origin
  addModifier(0, 19, 96);     // gl.zoom xyz 1.5
  expectNear(run(2, 0, 0, 1, 1), 3, 0, 0);
  expectNear(run(0.5, 0, 0, 2, 2), 0.5, 0, 0);
  addModifier(0, 41);       // select all
  addModifier(0, 20, 128);  // gl.zoom x 2
  expectNear(run(0.5, 0, 0, 3, 3), 1, 0, 0);
}

TEST_F(ModifierTest, NoiseSelectionKeepsOddRowsAndColumns) {
  addModifier(0, 44);
  addModifier(0, 34, 0, 0, 64);  // move +1 x: shows the selection
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      st().selection[i][j] = 1;
      const double x = run(0, 0, 0, i, j)[0];
      EXPECT_EQ(x, (i % 2 == 1 && j % 2 == 1) ? 1 : 0) << i << "," << j;
    }
  }
}

TEST_F(ModifierTest, AnimationEntriesAnimateOnlyTheEntriesAfterThem) {
  st().clock = 100;
  addModifier(0, 34, 0, 0, 0);    // move by (0, 0, 0), animated below or not
  addModifier(0, 58, 0, 0, 256);  // speed of C.x 256: sin(T) radians
  addModifier(0, 60, 0, 0, 64);   // amplitude 64: C.x moves by sin(T)
  addModifier(0, 34, 0, 0, 0);
  const double moved = run(0, 0, 0)[0];
  EXPECT_NEAR(moved, std::sin(100.0), 1e-12) << "only the last move is animated";
}

TEST_F(ModifierTest, CycleAnimationIsASawtooth) {
  addModifier(0, 58, 0, 0, 1);   // speed of C.x 1
  addModifier(0, 62, 0, 0, 64);  // cycle, amplitude 1
  addModifier(0, 34);            // move by the animated C
  for (const auto& [clock, x] :
       {std::pair{0.0, -1.0}, {512.0, 0.0}, {768.0, 0.5}, {1024.0, -1.0}}) {
    st().clock = clock;
    EXPECT_NEAR(run(0, 0, 0)[0], x, 1e-9) << clock;
  }
}

TEST_F(ModifierTest, TextureCoordinateKindsUseTheirSwappedLabels) {
  addModifier(0, 55, 64, 256);  // t.zoom uv: r = 4 scales u by 2, F = 1 scales v by 0.5
  st().u = 0.25;
  st().v = 0.5;
  run(0, 0, 0);
  EXPECT_DOUBLE_EQ(st().u, 0.5);
  EXPECT_DOUBLE_EQ(st().v, 0.25);
}

TEST_F(ModifierTest, ErchInBottle2LeavesTheFlatMiddle) {
  addModifier(0, 33, 128, 0, 0, 32);      // F = 2, C.y = 0.5
  expectNear(run(1, 0.2, 0), 1, 0.2, 0);  // |0.2 + 0.5| < 1
  expectNear(run(1, 1.5, 0), 1, 2.0, 0);  // 1.5 + (1 + 0) * 2 / (2 * 2)
}

TEST_F(ModifierTest, TextureRotateOnATorusOnlyOnItsFace) {
  addModifier(0, 46, 64);  // 90 degrees, r = 0
  st().face = 6;
  st().u = 1, st().v = 0;
  run(0, 0, 0);
  EXPECT_NEAR(st().v, 1, 1e-12) << "a sphere always turns";
  scene().objects[0].kind = kTorus;
  st().u = 1, st().v = 0;
  run(0, 0, 0);
  EXPECT_EQ(st().v, 0) << "the face left at 6 by a cube differs from r = 0";
}

TEST_F(ModifierTest, TimeScallerLeavesItsValue) {
  addModifier(0, 63, 0, 512);
  run(0, 0, 0);
  EXPECT_EQ(st().timeScale, 512);
}

TEST_F(ModifierTest, EveryKindRunsOnOddInputsWithoutFault) {
  // Sizes of -1 divide by zero in the trapeze and skew kinds; nothing may trap or read outside.
  scene().objects[0].sizeX = scene().objects[0].sizeY = scene().objects[0].sizeZ = -1;
  for (int kind = 0; kind < 70; ++kind) {
    scene().modifiers[0].count = 0;
    addModifier(0, static_cast<uint8_t>(kind), -32768, 32767, 5, -5, 0);
    run(1, -2, 3, 255, 255);
  }
}

TEST(ModifierKinds, ListTextsAndLabels) {
  EXPECT_EQ(kModifierKinds[0].listText, "\u2022breath/exhalation");
  EXPECT_EQ(kModifierKinds[3].listText, "  twist y");
  EXPECT_EQ(kModifierKinds[55].p1Label, "cu");
  EXPECT_EQ(kModifierKinds[63].listText, "time scaller");
}

TEST_F(ModifierTest, ListsDecodedOnceForABuildGiveEveryPointTheSameNumbers) {
  // Random lists of every kind, animation and selection entries among them, so that some points
  // skip animation entries: each point must come out of the decoded list exactly as it comes out
  // of decoding for itself, selection flags included.
  std::mt19937 random(11);
  auto pick = [&](int lo, int hi) { return static_cast<int>(random() % (hi - lo + 1)) + lo; };
  for (int round = 0; round < 40; ++round) {
    ModifierList& list = scene().modifiers[0];
    list.count = static_cast<uint8_t>(pick(1, 12));
    for (int e = 0; e < list.count; ++e) {
      Modifier& m = list.entries[e];
      m.kind = static_cast<uint8_t>(round % 3 == 0 ? pick(kModAnimaSpeed, kModAnimaCycle)
                                                   : pick(0, kModifierKindCount - 1));
      m.x = static_cast<int16_t>(pick(-300, 300)), m.y = static_cast<int16_t>(pick(-300, 300));
      m.z = static_cast<int16_t>(pick(-300, 300));
      m.p1 = static_cast<int16_t>(pick(-200, 200)), m.p2 = static_cast<int16_t>(pick(-9000, 9000));
    }
    if (round % 3 == 1) {
      // Points with an even row or column skip the animation, then all are selected again.
      list.entries[0].kind = kModNoiseSelection;
      list.entries[1] = {40, 80, 120, 64, 200, kModAnimaSin};
      list.entries[2] = {9, 7, 5, 3, 1, kModAnimaSpeed};
      list.entries[3].kind = kModSelectAll;
      list.entries[4] = {0, 0, 0, 6400, 64, 4};  // twist z (p2 the radius) round the moving centre
      list.count = std::max<uint8_t>(list.count, 5);
    }
    st().clock = pick(0, 100000) / 7.0;
    BuildState plain = st();
    DecodedModifiers decoded(st().clock);
    BuildState fast = st();
    fast.decoded = &decoded;
    double x = 0, y = 0, z = 0;
    for (int point = 0; point < 64; ++point) {
      // Every other point repeats the one before, as the points of a ring repeat their
      // distance to the ring's centre.
      if (point % 2 == 0) {
        x = pick(-400, 400) / 64.0, y = pick(-400, 400) / 64.0, z = pick(-400, 400) / 64.0;
      }
      for (BuildState* b : {&plain, &fast}) {
        b->X = x, b->Y = y, b->Z = z;
        b->i = point / 8, b->j = point % 8;
        b->u = b->v = 0.25;
        applyModifierStack(*b, scene(), 0);
      }
      // The same bits (a NaN from a wild entry included).
      auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
      ASSERT_EQ(bits(fast.X), bits(plain.X)) << "round " << round << " point " << point;
      ASSERT_EQ(bits(fast.Y), bits(plain.Y));
      ASSERT_EQ(bits(fast.Z), bits(plain.Z));
      ASSERT_EQ(bits(fast.u), bits(plain.u));
      ASSERT_EQ(bits(fast.v), bits(plain.v));
      ASSERT_EQ(fast.selected(), plain.selected());
    }
  }
}

}  // namespace
}  // namespace wf::test
