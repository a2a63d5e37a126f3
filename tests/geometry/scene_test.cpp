/*
 * Runs the commands that create, copy, delete and move objects and scenes, and checks how the
 * tables are renumbered. The commands work on the current scene and its current object, so a test
 * first fills the scene and selects an object, then runs the command and reads the tables back.
 * Besides the order of the objects, the tests watch what depends on it: control links, modifier
 * lists, clone records and the current modifier index. The table of kind names needs no scene and
 * is tested alone.
 */
#include "geometry/modifiers.h"
#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class SceneTest : public SceneFixture {
 protected:
  // A scene of n spheres whose x positions are their original indices.
  void fill(int n) {
    // Each new object goes behind the current one and becomes current itself, so from an empty
    // scene they line up in order. Afterwards x tells which object ended up where.
    for (int i = 0; i < n; ++i) add(kSphere).x = static_cast<int16_t>(i);
  }
  int xOf(int i) { return scene().objects[i].x; }
};

TEST_F(SceneTest, CreateInEmptySceneMakesObjectZero) {
  SceneObject& o = add(kTorus);
  EXPECT_EQ(scene().objectCount, 1);
  EXPECT_EQ(scene().currentObject, 0);
  EXPECT_EQ(o.kind, kTorus);
  EXPECT_EQ(o.sizeX, 64);
  EXPECT_EQ(o.gridU, 32);
  EXPECT_EQ(o.repeatV, 1);
  // The new object has no modifiers, so there is no current one either.
  EXPECT_EQ(tables.currentModifier, -1);
}

// The new object takes index 3, and the old 3 and 4 become 4 and 5. The link to 4 must therefore
// become 5, while the link to 2 stays because object 2 does not move.
TEST_F(SceneTest, CreateInsertsBehindTheCurrentAndShiftsLinksBehindIt) {
  fill(5);
  scene().objects[0].controlObject = 4;
  scene().objects[0].controlMode = kLocCS;
  scene().objects[1].controlObject = 2;
  scene().objects[1].controlMode = kGlCS;
  scene().objects[4].controlObject = 3;  // no control mode: not a link
  scene().objects[2].texture = 7;
  scene().clones[2].cloneCount = 3;
  scene().modifiers[2].count = 2;
  selectObject(tables, 2);
  // This calls createObject directly because add() would empty the clone record checked below.
  createObject(tables, kCube);
  EXPECT_EQ(scene().objectCount, 6);
  EXPECT_EQ(scene().currentObject, 3);
  EXPECT_EQ(xOf(4), 3);
  EXPECT_EQ(xOf(5), 4);
  EXPECT_EQ(scene().objects[0].controlObject, 5);
  EXPECT_EQ(scene().objects[1].controlObject, 2);
  EXPECT_EQ(scene().objects[5].controlObject, 3);
  const SceneObject& created = scene().objects[3];
  EXPECT_EQ(created.kind, kCube);
  EXPECT_EQ(created.texture, 7) << "texture of the object it was created behind";
  EXPECT_EQ(scene().clones[3].cloneCount, 3) << "and its clone record";
  EXPECT_EQ(created.material, 0);
  EXPECT_EQ(scene().modifiers[3].count, 0);
}

// The copy takes index 1, right behind its source, and the old object 1 moves to 2.
TEST_F(SceneTest, CopyDuplicatesTheWholeModifierList) {
  fill(2);
  selectObject(tables, 0);
  scene().modifiers[0].count = 1;
  scene().modifiers[0].entries[40].kind = 9;  // behind the count
  EXPECT_TRUE(copyObject(tables));
  EXPECT_EQ(scene().currentObject, 1);
  EXPECT_EQ(scene().modifiers[1], scene().modifiers[0]);
  EXPECT_EQ(xOf(2), 1);
}

TEST_F(SceneTest, DeleteKeepsTheLastObjectAndSelectsTheNewLast) {
  fill(1);
  EXPECT_FALSE(deleteObject(tables));
  EXPECT_EQ(scene().objectCount, 1);
  for (int i = 1; i <= 3; ++i) add(kSphere).x = static_cast<int16_t>(i);
  scene().objects[0].controlObject = 3;
  scene().objects[0].controlMode = kLocCS;
  scene().modifiers[2].count = 4;
  selectObject(tables, 3);
  EXPECT_TRUE(deleteObject(tables));
  EXPECT_EQ(scene().objectCount, 3);
  EXPECT_EQ(scene().currentObject, 2);
  // Selection passes to object 2, whose list has 4 entries, and its last entry, index 3, becomes
  // current.
  EXPECT_EQ(tables.currentModifier, 3);
  EXPECT_EQ(scene().objects[0].controlObject, 3) << "a link to the deleted object stays";
  selectObject(tables, 0);
  deleteObject(tables);
  EXPECT_EQ(xOf(0), 1);
}

// Unlike copyObject, which would insert at index 1, this leaves the existing indices alone, so no
// link needs shifting.
TEST_F(SceneTest, AppendCopyGoesToTheEnd) {
  fill(3);
  selectObject(tables, 0);
  EXPECT_TRUE(appendCopy(tables));
  EXPECT_EQ(scene().currentObject, 3);
  EXPECT_EQ(xOf(3), 0);
}

// Up means towards the higher index here too, so the last object cannot go up and object 0 cannot
// go down. The selection follows the moved object from 2 to 1.
TEST_F(SceneTest, MovesStopAtTheEnds) {
  fill(3);
  selectObject(tables, 2);
  EXPECT_FALSE(moveObjectUp(tables));
  EXPECT_TRUE(moveObjectDown(tables));
  EXPECT_EQ(scene().currentObject, 1);
  EXPECT_EQ(xOf(1), 2);
  EXPECT_EQ(xOf(2), 1);
  selectObject(tables, 0);
  EXPECT_FALSE(moveObjectDown(tables));
}

TEST_F(SceneTest, AFullSceneRefusesNewObjects) {
  fill(kMaxObjects);
  EXPECT_FALSE(createObject(tables, kSphere));
  EXPECT_FALSE(copyObject(tables));
  EXPECT_FALSE(appendCopy(tables));
  EXPECT_EQ(scene().objectCount, kMaxObjects);
}

TEST(ObjectKinds, NamesAndDrawnMeshes) {
  EXPECT_EQ(objectKindName(kLandscapeOnCubeMinus), "landscape on cube -");
  EXPECT_EQ(objectKindName(kCamFlipY), "cam_flip_y");
  // A number without a kind gives an empty name, and drawsMesh below answers false for it.
  EXPECT_EQ(objectKindName(29), "");
  EXPECT_EQ(kBlendModeNames[3], "alpha - (reverse)");
  EXPECT_EQ(kNormalModeNames[5], "nrml:unv");
  for (int k : {0, 4, 11, 13, 15, 17, 22, 23, 27}) EXPECT_TRUE(drawsMesh(k)) << k;
  for (int k : {12, 19, 20, 21, 24, 25, 26, 28, 29, 200}) EXPECT_FALSE(drawsMesh(k)) << k;
}

TEST_F(SceneTest, AnAddedSceneStartsAfreshEvenWhereADeletedOneWas) {
  ASSERT_EQ(tables.sceneCount, 1);
  ASSERT_TRUE(addScene(tables));
  EXPECT_EQ(tables.sceneCount, 2);
  EXPECT_EQ(tables.currentScene, 1);
  // Scene 1 is filled, deleted and added again: what it held is gone.
  fill(3);
  addModifier(0, kModTwistZ);
  scene().objects[0].controlMode = kGlCS;
  ASSERT_TRUE(deleteLastScene(tables));
  EXPECT_EQ(tables.currentScene, 0);
  ASSERT_TRUE(addScene(tables));
  const SceneObject& o = scene().objects[0];
  EXPECT_EQ(scene().objectCount, 1);
  EXPECT_EQ(o.kind, kSphere);
  EXPECT_EQ(o.sizeX, 64);
  EXPECT_EQ(o.gridV, 32);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.controlMode, kNoControl);
  EXPECT_EQ(scene().modifiers[0].count, 0);
  EXPECT_EQ(tables.currentModifier, -1);
}

TEST_F(SceneTest, TheSceneListStaysBetweenOneAndSixtyFourScenes) {
  EXPECT_FALSE(deleteLastScene(tables));
  EXPECT_EQ(tables.sceneCount, 1);
  while (tables.sceneCount < kSceneCount) ASSERT_TRUE(addScene(tables));
  EXPECT_FALSE(addScene(tables));
  // The refused call leaves the last scene current.
  EXPECT_EQ(tables.currentScene, kSceneCount - 1);
}

// The remaining sphere has size 32, where a created object has 64. Its link still names object 2,
// which is gone, and the current modifier becomes 0, not -1, although the list is empty.
TEST_F(SceneTest, ClearingASceneKeepsOneSmallSphereWithItsControlLink) {
  fill(4);
  addModifier(0, kModTwistZ);
  scene().objects[0].controlObject = 2;
  scene().objects[0].controlMode = kLocCS;
  scene().objects[0].kind = kTorus;
  tables.currentModifier = 3;
  clearCurrentScene(tables);
  const SceneObject& o = scene().objects[0];
  EXPECT_EQ(scene().objectCount, 1);
  EXPECT_EQ(scene().currentObject, 0);
  EXPECT_EQ(o.kind, kSphere);
  EXPECT_EQ(o.sizeY, 32);
  EXPECT_EQ(o.repeatU, 1);
  EXPECT_EQ(o.controlObject, 2);
  EXPECT_EQ(o.controlMode, kLocCS);
  EXPECT_EQ(scene().modifiers[0].count, 0);
  EXPECT_EQ(tables.currentModifier, 0);
}

}  // namespace
}  // namespace wf::test
