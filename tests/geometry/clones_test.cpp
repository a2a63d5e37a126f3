/*
 * Checks how one leader object and its clone record turn into placed, sized and modified copies,
 * and how control links between objects are made, converted, dissolved and copied. Most clone
 * tests build a scene with the leader helper, adjust the leader through the reference it returns,
 * run the expansion and read the slots after the leader. Expansion rewrites those slots in place,
 * so leader settings and modifiers must be set before it runs. The link tests instead act on the
 * currently selected object.
 */
#include "geometry/clones.h"

#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class CloneTest : public SceneFixture {
 protected:
  // A leader at object 0 followed by n clone slots.
  SceneObject& leader(int mode, int n, int c1, int c2 = 0) {
    // The record below is written at index 0, so this must be the first object added. The slots
    // are cubes while the leader is a sphere, which shows whether expansion replaced an object's
    // kind.
    SceneObject& l = add(kSphere);
    for (int k = 0; k < n; ++k) add(kCube);
    scene().clones[0] = {static_cast<uint8_t>(mode), static_cast<uint8_t>(n),
                         static_cast<int16_t>(c1), static_cast<int16_t>(c2)};
    return l;
  }
  void expand() { expandClones(tables, workspace->random); }
  const SceneObject& at(int i) { return scene().objects[i]; }
};

TEST_F(CloneTest, LineXPlacesCopiesOfTheLeader) {
  leader(3, 3, 64).material = 9;
  expand();
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(at(d).x, 64 * d);
    EXPECT_EQ(at(d).kind, kSphere);
    EXPECT_EQ(at(d).material, 9);
  }
}

// Three clones and the leader share the circle, so the step is 360 / (3 + 1) = 90 degrees, or 64
// angle units. Clone 2 at 180 degrees lands at x = 100 - 100 * cos 180 = 200. The leader's three
// entries are copied first, which puts the added turn at index 3.
TEST_F(CloneTest, RotateXzPutsClonesOnACircleAndTurnsThem) {
  leader(0, 3, 100);
  addModifier(0, 34);
  addModifier(0, 34);
  addModifier(0, 34);
  expand();
  const int expected[3][2] = {{100, -100}, {200, 0}, {100, 100}};
  const int turn[3] = {-64, -128, -192};
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(at(d).x, expected[d - 1][0]) << d;
    EXPECT_EQ(at(d).z, expected[d - 1][1]) << d;
    const ModifierList& list = scene().modifiers[d];
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.entries[3].kind, 12);
    EXPECT_EQ(list.entries[3].p1, turn[d - 1]);
  }
}

// (P + C1) - C1 cos a, left to right: grouping (C1 - C1 cos a) first rounds some clones into the
// next unit after truncation.
struct RingCase {
  int mode, n, c1, leaderAlong, clone, expectedAlong;
};

class RingCloneTest : public CloneTest, public ::testing::WithParamInterface<RingCase> {};

// In the first case P + C1 is -99 + 100 = 1, and 100 * cos 90 in doubles leaves about 6e-15
// instead of zero. The sum falls just under 1 and truncates to 0. Mode 2 is measured along z, the
// others along x.
TEST_P(RingCloneTest, EvaluatesTermsLeftToRight) {
  const RingCase& c = GetParam();
  SceneObject& l = leader(c.mode, c.n, c.c1);
  int16_t SceneObject::*along = c.mode == 2 ? &SceneObject::z : &SceneObject::x;
  l.*along = static_cast<int16_t>(c.leaderAlong);
  expand();
  EXPECT_EQ(at(c.clone).*along, c.expectedAlong);
}

INSTANTIATE_TEST_SUITE_P(Clones, RingCloneTest,
                         ::testing::Values(RingCase{0, 3, 100, -99, 1, 0},
                                           RingCase{1, 3, 100, -99, 1, 0},
                                           RingCase{2, 3, 100, -99, 1, 0},
                                           RingCase{0, 2, -20, 95, 2, 64},
                                           RingCase{0, 3, 100, 0, 1, 100}));

// Here the leader is the centre and takes no place on the ring, so four clones step by 360 / 4 =
// 90 degrees and the last one lands on the full turn.
TEST_F(CloneTest, RingAroundTheLeaderEndsAt360) {
  leader(8, 4, 100);
  expand();
  EXPECT_EQ(at(1).x, 0);
  EXPECT_EQ(at(1).y, -100);
  EXPECT_EQ(at(4).x, -100);
  EXPECT_EQ(at(4).y, 0);
}

// A coefficient of 128 halves the size once more for each clone: 64 becomes 32, 16, then 8.
TEST_F(CloneTest, ZoomFormsAGeometricSeries) {
  leader(7, 3, 128);
  expand();
  EXPECT_EQ(at(1).sizeX, 32);
  EXPECT_EQ(at(2).sizeY, 16);
  EXPECT_EQ(at(3).sizeZ, 8);
}

TEST_F(CloneTest, RandomClonesDependOnlyOnTheSeed) {
  leader(13, 3, 256, 42);
  // The shared generator is put in a different state before each expansion. Equal positions then
  // prove that expansion reseeds it from coeff2.
  workspace->random.seed(7);
  expand();
  const int x = at(2).x, y = at(2).y, z = at(2).z;
  EXPECT_NE(x, 0);
  workspace->random.seed(99);
  expand();
  EXPECT_EQ(at(2).x, x);
  EXPECT_EQ(at(2).y, y);
  EXPECT_EQ(at(2).z, z);
  // The first draw from seed 42 is 175: x = (175 - 16384) * 256 / 256.
  EXPECT_EQ(at(1).x, 175 - 16384);
  scene().clones[0].coeff2 = 43;
  expand();
  EXPECT_NE(at(2).x, x);
}

// Each clone repeats the last two entries (coefficient 2) once more than the one before it: 5 + 2
// = 7 entries, then 5 + 4 = 9.
TEST_F(CloneTest, ModifierRepetitionGrowsEachClone) {
  leader(9, 2, 2);
  for (int k = 0; k < 5; ++k) addModifier(0, static_cast<uint8_t>(20 + k));
  expand();
  const ModifierList& first = scene().modifiers[1];
  EXPECT_EQ(first.count, 7);
  EXPECT_EQ(first.entries[5].kind, 23);
  EXPECT_EQ(first.entries[6].kind, 24);
  const ModifierList& second = scene().modifiers[2];
  EXPECT_EQ(second.count, 9);
  EXPECT_EQ(second.entries[7].kind, 23);
  EXPECT_EQ(second.entries[8].kind, 24);
}

// Unbounded, clone 20 would need 10 + 20 * 10 = 210 entries; the count must stop at the list's
// capacity.
TEST_F(CloneTest, ModifierRepetitionStopsAtTheListsEnd) {
  leader(9, 20, 10);
  for (int k = 0; k < 10; ++k) addModifier(0, 34);
  expand();
  EXPECT_EQ(scene().modifiers[20].count, kMaxModifiers);
}

// Mirroring turns the surface inside out, so normal mode 3 has to become 4, which has the opposite
// sign.
TEST_F(CloneTest, FlipsMirrorAndKeepNormalsOutward) {
  leader(10, 1, 0).normalMode = 3;
  expand();
  EXPECT_EQ(scene().modifiers[1].entries[0].kind, 14);
  EXPECT_EQ(at(1).normalMode, 4);
}

TEST_F(CloneTest, GroupModeKeepsTheClonesRecords) {
  leader(6, 1, 0);
  addModifier(0, 34, 0, 0, 64);
  expand();
  EXPECT_EQ(at(1).kind, kCube);
  EXPECT_EQ(scene().modifiers[1].count, 1);
}

// The leader is object 249 and asks for 200 clones, but only slots 250 to 253 are filled. Slot 253
// is the fourth clone, hence 4 * 64.
TEST_F(CloneTest, ClonesNeverReachTheGizmoSlot) {
  for (int k = 0; k < 250; ++k) add(kSphere);
  scene().clones[249] = {3, 200, 64, 0};
  expand();
  EXPECT_EQ(at(253).x, 4 * 64);
  EXPECT_EQ(at(254).kind, 0);
  EXPECT_EQ(at(254).x, 0);
}

TEST_F(CloneTest, LinksConvertPositionsAndUngroupDissolves) {
  add(kSphere).x = 100;
  SceneObject& member = add(kCube);
  member.x = 30;
  member.controlObject = 0;
  // The member is the current object because it was added last. Converting the link subtracts the
  // control's x, 30 - 100 = -70, and converting back adds it again.
  useGlCS(tables);
  EXPECT_EQ(member.x, -70);
  EXPECT_EQ(member.controlMode, kGlCS);
  useLocCS(tables);
  EXPECT_EQ(member.x, 30);
  EXPECT_EQ(member.controlMode, kLocCS);
  ungroup(tables);
  EXPECT_EQ(member.controlMode, kNoControl);
  selectObject(tables, 0);
  ungroup(tables);  // no control object: nothing happens
  EXPECT_EQ(at(0).controlMode, kNoControl);
}

TEST_F(CloneTest, APickedObjectBecomesTheControlObjectThroughALocCSLink) {
  add(kSphere).x = 100;
  add(kCube).x = 30;
  EXPECT_FALSE(setControlObject(tables, 2));  // no object 2
  EXPECT_EQ(at(1).controlMode, kNoControl);
  EXPECT_TRUE(setControlObject(tables, 0));
  EXPECT_EQ(at(1).controlObject, 0);
  EXPECT_EQ(at(1).controlMode, kLocCS);
  EXPECT_EQ(at(1).x, 30) << "the position stays: a locCS link adds the control's";
}

// Each x equals the object's index, so a copy's x names its source. The selection is a member, not
// the leader, so the group has to be found through its control object. Copied members must point
// at the new leader, 7, rather than at 1.
TEST_F(CloneTest, CloneGroupCopiesTheLeaderAndItsDirectMembers) {
  for (int k = 0; k < 7; ++k) add(kSphere).x = static_cast<int16_t>(k);
  for (int member : {3, 5}) {
    scene().objects[member].controlObject = 1;
    scene().objects[member].controlMode = kLocCS;
  }
  selectObject(tables, 5);
  int appended = 0;
  cloneGroup(tables, [&] { ++appended; });
  EXPECT_EQ(scene().objectCount, 10);
  EXPECT_EQ(appended, 3);
  EXPECT_EQ(at(7).x, 1);
  EXPECT_EQ(at(8).x, 3);
  EXPECT_EQ(at(8).controlObject, 7);
  EXPECT_EQ(at(9).x, 5);
  EXPECT_EQ(at(9).controlObject, 7);
  EXPECT_EQ(scene().currentObject, 5);
}

TEST(CloneModes, Names) {
  EXPECT_EQ(kCloneModeNames[8], "ring xy w/rt");
  EXPECT_EQ(kCloneModeNames[9], "modifer-def.");
}

}  // namespace
}  // namespace wf::test
