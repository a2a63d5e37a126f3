// The header export, the statistics and the merge, each against results worked out by hand.

#include "geometry/scene_fixture.h"
#include "pack/header_export.h"
#include "pack/pack_merge.h"
#include "pack/statistics.h"

namespace wf::test {
namespace {

// The store reference can be bound here because the base fixture, which owns the workspace, is
// constructed first. commands() replaces the slot's commands after record 0 with copies of one
// operation and ends on slot 0, so a caller has to switch again before editing another slot.
class ExportTest : public SceneFixture {
 protected:
  TextureStore& store = workspace->textures.store;
  void commands(int slot, int count, int op = kOpInvert) {
    store.switchSlot(slot);
    store.working.commandCount = 1;
    for (int k = 0; k < count; ++k) {
      store.currentSlot().commands[store.working.commandCount++].operation = op;
    }
    store.switchSlot(0);
  }
  std::string header() { return writeHeader(*workspace); }
};

// Textures are exported without gaps from 0 to the highest one reached, so the count is that index
// plus one: 1 gives 2, and a second-stage texture of 6 gives 7, unused slots in between included.
TEST_F(ExportTest, ExportsTheTexturesTheScenesReach) {
  add(kSphere);
  EXPECT_EQ(exportedTextureCount(*workspace), 2) << "material 0 reaches its map, texture 1";
  const std::string h = header();
  // Each blank texture takes three numbers, the first being its command count with record 0
  // included; the final 0 closes the array.
  EXPECT_TRUE(h.starts_with("unsigned char tdt[]={1,0,1,1,0,1,0};\n\nint textures_count=2;\n\n"));
  commands(5, 3);
  EXPECT_EQ(exportedTextureCount(*workspace), 2) << "slot 5 holds commands but is not reached";
  workspace->materials.materials[0].stage2Texture = 6;
  EXPECT_EQ(exportedTextureCount(*workspace), 7);
}

// Names sit in "//" comments of the header: nothing in a name may end or extend its comment.
TEST_F(ExportTest, NamesCannotLeaveTheirComments) {
  add(kSphere);
  workspace->fontFileName = "f.wbmp]\nint evil=1;//";
  const std::string material = "m\\\nint evil=2;?\?/";
  std::copy(material.begin(), material.end(), workspace->materials.materials[3].name.begin());
  const std::string h = header();
  EXPECT_NE(h.find("//fontname:[f.wbmp]_int evil=1;//]\n"), std::string::npos);
  EXPECT_NE(h.find("//mname=m__int evil=2;?\?_;\n"), std::string::npos);
  for (std::size_t at = h.find("evil"); at != std::string::npos; at = h.find("evil", at + 1)) {
    // For text on the first line rfind returns npos, and adding 1 wraps it to 0, the start of the
    // header.
    const std::size_t lineStart = h.rfind('\n', at) + 1;
    EXPECT_NE(h.find("//", lineStart), std::string::npos);
    EXPECT_LT(h.find("//", lineStart), at) << "the name stands inside its line's comment";
  }
}

// Only operations are counted, not the three numbers that open a texture, and the count doesn't
// restart with a new texture. Twelve Inverts (48) give feeds after the 5th and 10th; the two left
// over and three Blurs (23) make the 15th. The feed follows the operation's number, so the last
// Blur's two parameters start the next line.
TEST_F(ExportTest, LineFeedsFollowEveryFifthOperationAcrossTextures) {
  add(kSphere);
  commands(0, 12);
  commands(1, 3, kOpBlur);
  const std::string h = header();
  const std::string expected =
      "unsigned char tdt[]={13,0,1,48,48,48,48,48,\n48,48,48,48,48,\n48,48,"
      "4,0,1,23,0,0,23,0,0,23,\n0,0,0};\n\n";
  EXPECT_TRUE(h.starts_with(expected)) << h.substr(0, 120);
}

TEST_F(ExportTest, DrwTxtTextsEndWithTheirZero) {
  add(kSphere).texture = 0;
  // With the object and the height map both on texture 0, no other texture is exported and the
  // array stays short.
  workspace->materials.materials[0].displaceMap = 0;
  store.switchSlot(0);
  TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
  c.operation = kOpDrwTxt;
  c.params = {1, 2, 3};
  c.setText("HI");
  // 72 and 73 are the letters H and I. The first 0 after them ends the text and the second closes
  // the array.
  EXPECT_TRUE(header().starts_with("unsigned char tdt[]={2,0,1,15,1,2,3,72,73,0,0};\n"));
}

TEST_F(ExportTest, FixedArraysAndTheGeometryClose) {
  add(kSphere);
  // Rows 998 and 999 lie on either side of the export's end. 999 rows of five values give the 4995
  // commas counted below, and the nines must not show up.
  workspace->track.rows[998] = {13, 1, 2, 3, 4};
  workspace->track.rows[999] = {9, 9, 9, 9, 9};
  const std::string h = header();
  EXPECT_NE(h.find("int tnp[]={0,4,4,2,4,2,7,3,6,2,0,7,6,7,5,3,0,6,1,2,4,5,4,2,2,2,0,4,4,3,5,0,0,0,"
                   "0,0,6,3,4,1,5,2,0,0,0,0,0,0,0,3,3,4,7,7,7,7,1,1,1,0,0,0};\n\n"),
            std::string::npos);
  const std::size_t track = h.find("unsigned char track_data[]={");
  const std::size_t trackEnd = h.find("0};", track);
  // 28 is the length of the searched declaration, so the body starts at the first value.
  const std::string trackBody = h.substr(track + 28, trackEnd - track - 28);
  EXPECT_EQ(std::count(trackBody.begin(), trackBody.end(), ','), 4995);
  EXPECT_TRUE(trackBody.ends_with("13,1,2,3,4,")) << "row 999 is not exported";
  EXPECT_NE(h.find("unsigned char materials[]={0,0,0,0,0,0,0,0,0,255,1,0,0,0,0,0,//mname=;\n"),
            std::string::npos);
  EXPECT_NE(h.find("short int camera_data[]={64,0,0,0,0,0,100,0,\n"), std::string::npos);
  EXPECT_NE(h.find("0};\n\n//fontname:[ziviz.wbmp]\nshort int geo[]={1,\n1,\n"), std::string::npos);
  EXPECT_TRUE(h.ends_with("short int clones_data[]={0,0,0,0,\n0};\n"));
}

// Uses every listed object and modifier kind, and every operation but three, so the last two lists
// come out empty. Slots count whether or not a scene reaches them: each operation sits in the slot
// of its own number.
TEST_F(ExportTest, StatisticsListWhatIsUnused) {
  for (int kind = 0; kind <= 21; ++kind) add(static_cast<uint8_t>(kind));
  add(25);
  addModifier(0, 63);
  for (int kind = 0; kind < 63; ++kind) addModifier(1, static_cast<uint8_t>(kind));
  for (int op = 1; op < 61; ++op) {
    if (op != 10 && op != 16 && op != 47) commands(op % 200, 1, op);
  }
  EXPECT_EQ(statisticsText(*workspace),
            "unused texture commands:10,16,47,unused objects:unused modifers:");
}

TEST_F(ExportTest, StatisticsOfAnEmptyWorkspace) {
  const std::string text = statisticsText(*workspace);
  EXPECT_TRUE(text.starts_with("unused texture commands:1,2,3,")) << "record 0 holds operation 0";
  EXPECT_NE(text.find("unused objects:0,1,2,"), std::string::npos);
  // Modifier kind 63 is not reported even when nothing uses it; the list stops at 62.
  EXPECT_TRUE(text.ends_with("61,62,"));
}

TEST_F(ExportTest, MergeAppendsTheKeptWorkspaceWithShiftedIndices) {
  // The workspace open before the merge.
  tables.sceneCount = 40;
  SceneObject& old = add(kRenderScene);
  old.x = 1;
  old.texture = 250;
  old.material = 2;
  commands(0, 1, kOpRenderScene);
  store.switchSlot(0);
  // The scene number the RenderScene command shows; the merge has to shift it like the object's
  // own scene number.
  store.currentSlot().commands[1].params[0] = 2;
  store.switchSlot(0);
  workspace->materials.materials[2].stage1Texture = 3;
  // The copy is taken before the other pack is built, as the merge appends the old workspace
  // behind the loaded one.
  const auto kept = takeMergeCopy(*workspace);

  // The loaded pack: 40 scenes whose objects use textures up to 4 and material 1.
  auto loaded = std::make_unique<Workspace>();
  loaded->scenes.sceneCount = 40;
  createObject(loaded->scenes, kSphere);
  loaded->scenes.scenes[0].objects[0].texture = 4;
  loaded->scenes.scenes[0].objects[0].material = 1;
  loaded->materials.materials[0].displaceMap = 2;
  loaded->materials.materials[1].displaceMap = 3;
  const MergeOffsets o = appendMergeCopy(*loaded, *kept);
  // Each offset is the first free index in the loaded pack: 40 scenes, highest material 1 plus
  // one, and highest texture 4 plus one, which is above the height maps 2 and 3.
  EXPECT_EQ(o.scenes, 40);
  EXPECT_EQ(o.materials, 2);
  EXPECT_EQ(o.textures, 5);
  // 40 + 40 scenes exceed the table, so the count stops at 64 and only 24 of the kept scenes fit.
  EXPECT_EQ(loaded->scenes.sceneCount, 64);
  const SceneObject& moved = loaded->scenes.scenes[40].objects[0];
  // The kept scene 0 is now scene 40. Its references move by their own offsets: scene 1 + 40 = 41,
  // texture 250 + 5 = 255, material 2 + 2 = 4.
  EXPECT_EQ(moved.x, 41) << "a render-scene object shows its own scene";
  EXPECT_EQ(moved.texture, 255);
  EXPECT_EQ(moved.material, 4);
  EXPECT_EQ(loaded->materials.materials[4].stage1Texture, 8);
  // The kept slot 0 lands in slot 5, and its scene parameter becomes 2 + 40 = 42.
  EXPECT_EQ(loaded->textures.store.slots[5].commands[1].params[0], 42);
  EXPECT_EQ(loaded->textures.store.slots[5].commandCount, 2);
}

TEST_F(ExportTest, MergedTexturesWrapAsBytes) {
  add(kSphere).texture = 250;
  const auto kept = takeMergeCopy(*workspace);
  auto loaded = std::make_unique<Workspace>();
  createObject(loaded->scenes, kSphere);
  loaded->scenes.scenes[0].objects[0].texture = 9;
  appendMergeCopy(*loaded, *kept);
  // The loaded pack reaches texture 9, so the offset is 10, and 250 + 10 = 260 wraps to 4.
  EXPECT_EQ(loaded->scenes.scenes[1].objects[0].texture, 4);
}

// A damaged material naming texture INT_MAX as its height map puts T past every slot: nothing is
// appended, nothing is read or written outside the tables, and the offset itself does not wrap.
TEST_F(ExportTest, MergeWithAHugeDisplacementMapAppendsNoTextures) {
  add(kSphere);
  workspace->materials.materials[0].displaceMap = 2147483647;
  const auto kept = takeMergeCopy(*workspace);
  auto loaded = std::make_unique<Workspace>();
  createObject(loaded->scenes, kSphere);
  loaded->materials.materials[0].displaceMap = 2147483647;
  loaded->textures.store.slots[3].commandCount = 7;
  const MergeOffsets o = appendMergeCopy(*loaded, *kept);
  // 2147483647 + 1 doesn't fit a signed 32-bit integer, so the offset has to be held in a wider
  // type.
  EXPECT_EQ(o.textures, 2147483648LL);
  EXPECT_EQ(loaded->textures.store.slots[3].commandCount, 7);
  // The kept material 0 follows the loaded pack's only used material and lands at 1. Its map
  // becomes 2147483647 + 2147483648 = 4294967295, which is -1 in 32 signed bits.
  EXPECT_EQ(loaded->materials.materials[1].displaceMap, -1)
      << "the kept map shifted by T = 2^31, wrapping at 32 bits";
}

}  // namespace
}  // namespace wf::test
