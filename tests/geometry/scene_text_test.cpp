/*
 * Writes scene tables as text, reads the text back and compares, for whole files, single layers
 * and C arrays. A text holds the scene count, then for each scene its object count, one row per
 * field with a value for every object, the modifier lists, and the clone records under their own
 * heading. Since values are found by their place alone, a reader has to consume even those it
 * cannot store. The later tests feed it older, oversized and damaged texts.
 */
#include "geometry/scene_text.h"

#include <random>

#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class SceneTextTest : public SceneFixture {};

// The first two values are the scene count and the object count. With a single object each row has
// one value; the 0 before the clones heading is its modifier count.
constexpr std::string_view kOneDefaultObject =
    "1,\n1,\n1,\n1,\n0,\n0,\n32,\n32,\n0,\n64,\n0,\n64,\n0,\n64,\n0,\n0,\n128,\n0,\n128,\n0,\n"
    "128,\n0,\n0,\n\n0,\n\n0,\n\n\n0,\n\n\nclones\n0,0,0,0,\n";

TEST_F(SceneTextTest, WritesTheDocumentedExample) {
  add(kSphere);
  EXPECT_EQ(writeSceneText(tables), kOneDefaultObject);
}

// A position is offset by 32768 and split into high and low byte: -1 becomes 32767 = 127 x 256 +
// 255. A size has no offset and divides towards zero, so both parts keep the sign: -300 = -1 x 256
// - 44.
TEST_F(SceneTextTest, EncodesPositionsAndSizesInTwoRows) {
  SceneObject& o = add(kSphere);
  const std::pair<int16_t, std::string> positions[] = {
      {-1, "127,\n255,\n"}, {32767, "255,\n255,\n"}, {-32768, "0,\n0,\n"}};
  for (const auto& [x, rows] : positions) {
    o.x = x;
    const std::string text = writeSceneText(tables);
    EXPECT_NE(text.find("0,\n" + rows), std::string::npos) << x;
  }
  o.sizeY = -300;
  const std::string text = writeSceneText(tables);
  EXPECT_NE(text.find("64,\n-1,\n-44,\n0,\n64,\n"), std::string::npos) << text;
}

TEST_F(SceneTextTest, EveryFieldRoundTrips) {
  // The fixed seed repeats the same sequence in every run.
  std::mt19937 rng(5);
  tables.sceneCount = 3;
  for (int s = 0; s < 3; ++s) {
    tables.currentScene = static_cast<uint8_t>(s);
    for (int k = 0; k < 4 + s; ++k) {
      SceneObject& o = add(static_cast<uint8_t>(rng() % 29));
      o.x = static_cast<int16_t>(rng()), o.y = static_cast<int16_t>(rng());
      o.z = static_cast<int16_t>(rng());
      o.sizeX = static_cast<int16_t>(rng()), o.sizeY = static_cast<int16_t>(rng());
      o.sizeZ = static_cast<int16_t>(rng());
      o.material = static_cast<uint8_t>(rng()), o.texture = static_cast<uint8_t>(rng());
      // Object 200 does not exist in these scenes; the link must come back as it stands.
      o.blend = 6, o.normalMode = 5, o.controlObject = 200, o.controlMode = 2;
      // The limit is drawn anew before each pass, so a list gets between 0 and 4 entries.
      for (int e = 0; e < static_cast<int>(rng() % 5); ++e) {
        addModifier(scene().currentObject, static_cast<uint8_t>(rng()), int16_t(rng()),
                    int16_t(rng()), int16_t(rng()), int16_t(rng()), int16_t(rng()));
      }
      // Set after add(), which empties the record.
      scene().clones[scene().currentObject] = {3, 9, -5, -32768};
    }
  }
  const std::string text = writeSceneText(tables);
  auto copy = std::make_unique<SceneTables>();
  const ReadResult read = readSceneText(*copy, text);
  EXPECT_TRUE(read.diagnostics.empty());
  EXPECT_EQ(copy->sceneCount, 3);
  EXPECT_EQ(copy->currentScene, 0);
  for (int s = 0; s < 3; ++s) {
    const Scene &a = tables.scenes[s], &b = copy->scenes[s];
    ASSERT_EQ(a.objectCount, b.objectCount);
    for (int i = 0; i < a.objectCount; ++i) {
      EXPECT_EQ(a.objects[i], b.objects[i]) << s << "/" << i;
      EXPECT_EQ(a.clones[i], b.clones[i]);
      EXPECT_EQ(a.modifiers[i].count, b.modifiers[i].count);
      // Only the entries within the count are compared.
      for (int e = 0; e < a.modifiers[i].count; ++e) {
        EXPECT_EQ(a.modifiers[i].entries[e], b.modifiers[i].entries[e]);
      }
    }
  }
  // Writing the copy again also shows that reading lost nothing the text can express.
  EXPECT_EQ(writeSceneText(*copy), text);
}

// Without objects a row has no values, but its line feed remains.
TEST_F(SceneTextTest, EmptyScenesWriteOnlyLineFeeds) {
  tables.sceneCount = 2;
  add(kTorus);
  const std::string text = writeSceneText(tables);
  auto copy = std::make_unique<SceneTables>();
  readSceneText(*copy, text);
  EXPECT_EQ(copy->scenes[1].objectCount, 0);
  EXPECT_EQ(writeSceneText(*copy), text);
  EXPECT_NE(text.find("0,\n" + std::string(20, '\n') + "\n\n\n\n\n\n"), std::string::npos);
}

// A layer leaves out the fourth clone value and writes the second before the first: {1, 3, 50,
// 777} becomes 3,1,50. Reading goes into the target's current scene, here 2, and keeps its own
// fourth value, 12.
TEST_F(SceneTextTest, LayersKeepTheTargetsSeeds) {
  add(kSphere);
  scene().clones[0] = {1, 3, 50, 777};
  const std::string layer = writeSceneLayer(tables);
  EXPECT_NE(layer.find("clones\n3,1,50,\n"), std::string::npos) << layer;
  auto other = std::make_unique<SceneTables>();
  other->currentScene = 2;
  other->scenes[2].clones[0].coeff2 = 12;
  readSceneLayer(*other, layer);
  EXPECT_EQ(other->scenes[2].objectCount, 1);
  EXPECT_EQ(other->scenes[2].clones[0], (CloneRecord{1, 3, 50, 12}));
  EXPECT_EQ(other->currentScene, 2);
}

// The clone records become a second array, so the heading that separates them in a text file must
// not appear.
TEST_F(SceneTextTest, CArraysCloseBothArraysWithZero) {
  add(kSphere);
  const std::string arrays = writeSceneArrays(tables);
  EXPECT_NE(arrays.find("\n0,\n\n0,\n\n0};\nshort int clones_data[]={0,0,0,0,\n0};\n"),
            std::string::npos)
      << arrays;
  EXPECT_EQ(arrays.find("clones\n"), std::string::npos);
}

// Cutting at the heading gives a text that ends after the modifier lists. That is accepted without
// a diagnostic, and the records already in the target stay.
TEST_F(SceneTextTest, OldTextsWithoutClonesKeepTheCloneRecords) {
  add(kSphere);
  std::string text = writeSceneText(tables);
  text = text.substr(0, text.find("clones"));
  auto copy = std::make_unique<SceneTables>();
  copy->scenes[0].clones[0] = {5, 5, 5, 5};
  EXPECT_TRUE(readSceneText(*copy, text).diagnostics.empty());
  EXPECT_EQ(copy->scenes[0].clones[0], (CloneRecord{5, 5, 5, 5}));
}

TEST_F(SceneTextTest, CountsBeyondTheTablesAreClampedAndReported) {
  std::string text = "1,\n255,\n";
  // Rows 4 and 5 are the grid sizes and hold 2, all others 1.
  for (int r = 0; r < 23; ++r) {
    for (int i = 0; i < 255; ++i) text += r == 4 || r == 5 ? "2," : "1,";
    text += "\n";
  }
  // Object 0 announces 70 modifiers of six values each, more than a list holds; the objects after
  // it have none. The two diagnostics are for the object count and this one.
  text += "\n70,";
  for (int e = 0; e < 70; ++e) text += "1,2,3,4,5,34,";
  text += "\n";
  for (int i = 1; i < 255; ++i) text += "0,\n";
  const ReadResult read = readSceneText(tables, text);
  EXPECT_EQ(scene().objectCount, kMaxObjects);
  EXPECT_EQ(scene().modifiers[0].count, kMaxModifiers);
  EXPECT_EQ(read.diagnostics.size(), 2u);
  EXPECT_EQ(scene().objects[253].gridU, 2) << "rows stay aligned past the dropped object";
}

TEST_F(SceneTextTest, DamagedTextsNeverReadOutside) {
  add(kSphere);
  const std::string good = writeSceneText(tables);
  std::mt19937 rng(11);
  for (int round = 0; round < 400; ++round) {
    // The cut may leave nothing, in which case the loop below must not take a remainder by zero.
    // Replacements are digits, signs, separators and a stray letter, so numbers change, merge or
    // break.
    std::string text = good.substr(0, rng() % good.size());
    for (int k = 0; k < 3; ++k) {
      if (!text.empty()) text[rng() % text.size()] = "9-,\n x"[rng() % 6];
    }
    auto copy = std::make_unique<SceneTables>();
    readSceneText(*copy, text);
    EXPECT_LE(copy->sceneCount, kSceneCount);
    EXPECT_GE(copy->sceneCount, 1);
    // The layer result is not compared; the call only has to return.
    readSceneLayer(*copy, text);
  }
  // A text cut off after 40 characters ends within the object rows, which has to be reported as a
  // problem.
  EXPECT_TRUE(hasProblem(readSceneText(tables, good.substr(0, 40)).diagnostics));
}

}  // namespace
}  // namespace wf::test
