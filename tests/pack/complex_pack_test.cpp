/*
 * Turns workspaces into pack strings and reads them back, checking section order, restored values,
 * byte-identical saving and the handling of damaged input; clone resetting and the recent packs
 * list are tested here too. The fixture fills the workspace, writePack makes a string of it, and
 * reload() reads that string into a fresh Workspace, so a value can't seem restored just because
 * it stayed in memory. A pack assembled by hand gives the reader input that doesn't depend on
 * writePack.
 */
#include "pack/complex_pack.h"

#include <utility>

#include <random>

#include "base/printable.h"

#include "geometry/scene_fixture.h"
#include "pack/recent_packs.h"
#include "texgen/texture_script.h"
#include "workspace/texture_regeneration.h"

namespace wf::test {
namespace {

class PackTest : public SceneFixture {
 protected:
  // Fills one slot through the store's working state: switchSlot must come first, because
  // currentSlot() and working refer to the slot that is open. The same text goes into each command
  // of the slot. The slot stays open on return, so the last slot a test fills is still the current
  // one when writePack runs.
  void texture(int slot, std::string_view name,
               std::initializer_list<std::pair<int, std::vector<int>>> commands,
               std::string_view text = {}) {
    TextureStore& store = workspace->textures.store;
    store.switchSlot(slot);
    store.currentSlot().setName(name);
    store.working.size = 64;
    // Record 0 is kept and the commands go in from index 1, so commandCount is one more than the
    // number passed: two commands give 3.
    store.working.commandCount = 1;
    for (const auto& [op, params] : commands) {
      TextureCommand& c = store.currentSlot().commands[store.working.commandCount++];
      c.operation = op;
      std::copy(params.begin(), params.end(), c.params.begin());
      c.setText(text);
    }
  }
  // Reads into a new workspace and then regenerates the slots that hold commands, so damaged packs
  // also exercise the texture code. Without textures the regeneration is skipped. The read result
  // is copied out only if the caller passes a pointer.
  std::unique_ptr<Workspace> reload(std::string_view bytes, PackReadResult* result = nullptr,
                                    bool withTextures = true) {
    auto ws = std::make_unique<Workspace>();
    PackReadResult r = readPack(*ws, bytes, {withTextures});
    if (withTextures) TextureRegeneration(*ws, slotsWithCommands(ws->textures.store)).runAll();
    if (result) *result = r;
    return ws;
  }
};

TEST_F(PackTest, SectionsComeInOrderAndTheFileEndsWithTheTrackTail) {
  add(kSphere);
  const std::string pack = writePack(*workspace);
  // The offsets give the order of the sections. A missing one would be npos, the largest value,
  // and fail the comparison with its successor; a missing track_ fails the size check instead.
  const std::size_t geometry = pack.find("section:geometry_\n");
  const std::size_t materials = pack.find("section:materials_\n");
  const std::size_t cameras = pack.find("section:rendersettings_\ncamera_\n");
  const std::size_t textures = pack.find("section:texturedata_\n1,texture generation log\n");
  const std::size_t track = pack.find("track_");
  EXPECT_TRUE(pack.starts_with("fontname:[ziviz.wbmp]\n"));
  EXPECT_LT(geometry, materials);
  EXPECT_LT(materials, cameras);
  EXPECT_LT(cameras, textures);
  EXPECT_LT(textures, track);
  // Six bytes for "track_", then 40,000 bytes of rows and a 100-byte sound name.
  EXPECT_EQ(pack.size() - track, 6u + 40'100);
  EXPECT_NE(pack.find("0,0,0,0,0,0,0,0,0,255,1,0,0,0,0,0,mname=;\n"), std::string::npos);
}

TEST_F(PackTest, ReadingBackRestoresTheWorkspace) {
  add(kTorus).texture = 9;
  addModifier(0, 10, 64, 6400);
  workspace->materials.materials[4].diffuse = {0.5f, 0.25f, 1, 0};
  // Material 255 lies past the 255 stored materials (0 to 254), so this 7 must be lost and the
  // fresh workspace's 255 found below.
  workspace->materials.materials[255].power = 7;
  workspace->cameras.slots[3] = {1, 2, 3, 4, 5, 6, 0.5, 2};
  workspace->track.rows[10] = {kCmdSetCam, 3, 0, 0, 0};
  workspace->track.setSoundName("x.mod");
  texture(0, "rock", {{kOpPlasm, {255, 0, 255, 0}}, {kOpBlur, {1, 0}}});
  texture(7, "the end of the end", {{kOpRenderScene, {1, 2}}, {kOpInvert, {}}});
  // Slots 249 and 252 stand on either side of the reader's limit: both are written, but only the
  // first comes back.
  texture(249, "last read", {{kOpClouds, {3, 4, 5}}});
  texture(252, "never read", {{kOpClouds, {3, 4, 5}}});
  texture(3, "title", {{kOpDrwTxt, {1, 2, 3}}}, "A,B");
  const std::string pack = writePack(*workspace);
  PackReadResult result;
  auto back = reload(pack, &result);
  EXPECT_TRUE(result.diagnostics.empty());
  EXPECT_EQ(result.fontFileName, "ziviz.wbmp");
  EXPECT_EQ(back->scenes.scenes[0].objects[0], scene().objects[0]);
  EXPECT_EQ(back->scenes.scenes[0].modifiers[0].entries[0].p2, 6400);
  EXPECT_EQ(back->materials.materials[4], workspace->materials.materials[4]);
  EXPECT_EQ(back->materials.materials[255].power, 255.0f) << "material 255 is not stored";
  EXPECT_EQ(back->cameras.slots[3], (CameraSlot{1, 2, 3, 4, 5, 6, 0.5, 2}));
  EXPECT_EQ(back->track.rows, workspace->track.rows);
  EXPECT_EQ(back->track.soundName(), "x.mod");
  const auto& slots = back->textures.store.slots;
  EXPECT_EQ(slots[7].nameView(), "the end of the end");
  // Record 0 plus RenderScene and Invert.
  EXPECT_EQ(slots[7].commandCount, 3);
  EXPECT_EQ(slots[7].commands[1].params[1], 2);
  EXPECT_EQ(slots[3].commands[1].textView(), "A,B");
  EXPECT_EQ(slots[249].commandCount, 2);
  EXPECT_EQ(slots[252].commandCount, 1) << "entries 250 to 253 are written but not read";
  // Re-saving the loaded workspace writes the same pack, except the slots never read.
  std::string expected = pack;
  // Slot 252 as saved the first time. The reader skips it, so the second save holds a blank slot
  // there: count 1 for record 0 alone, size 32 and no name.
  const std::string unread =
      "2,texture generation log\ntsize=64;\nttype=0;\ntname=never read;\nClouds(3,4,5);\nend\n";
  expected.replace(expected.find(unread), unread.size(),
                   "1,texture generation log\ntsize=32;\nttype=0;\ntname=;\nend\n");
  EXPECT_EQ(writePack(*back), expected);
}

// The target has slot 4 open with a working count of 3. Reading with textures off must leave both
// the slots and that working state alone, so the pack's "mine" must not appear in slot 1.
TEST_F(PackTest, LoadingWithoutTexturesKeepsTheTextureTable) {
  texture(1, "mine", {{kOpInvert, {}}});
  const std::string pack = writePack(*workspace);
  auto other = std::make_unique<Workspace>();
  other->textures.store.switchSlot(4);
  other->textures.store.currentSlot().setName("kept");
  other->textures.store.working.commandCount = 3;
  readPack(*other, pack, {false});
  EXPECT_EQ(other->textures.store.slots[4].nameView(), "kept");
  EXPECT_EQ(other->textures.store.working.commandCount, 3);
  EXPECT_EQ(other->textures.store.slots[1].nameView(), "");
}

// The leader and its two cubes make up the group of three. Resetting clears a clone's kind and
// sizes but leaves its control link.
TEST_F(PackTest, CloneResetBlanksTheClonesOfTheCurrentScene) {
  SceneObject& leader = add(kSphere);
  addModifier(0, 34);
  addModifier(0, 34);
  scene().clones[0] = {3, 2, 64, 0};
  for (int k = 0; k < 2; ++k) add(kCube);
  scene().objects[1].controlObject = 7;
  scene().objects[1].controlMode = kLocCS;
  // The leader has two modifiers. The clone that also has two ends with none, while the one with
  // five keeps its count, and its entry 3, past the leader's two, keeps kind 9.
  scene().modifiers[1].count = 2;
  scene().modifiers[2].count = 5;
  scene().modifiers[2].entries[3].kind = 9;
  resetClones(tables);
  EXPECT_EQ(leader.kind, kSphere);
  EXPECT_EQ(scene().objects[1].kind, 0);
  EXPECT_EQ(scene().objects[1].sizeX, 0);
  EXPECT_EQ(scene().objects[1].controlObject, 7) << "control links survive";
  EXPECT_EQ(scene().modifiers[1].count, 0);
  EXPECT_EQ(scene().modifiers[2].count, 5);
  EXPECT_EQ(scene().modifiers[2].entries[0].kind, 0);
  EXPECT_EQ(scene().modifiers[2].entries[3].kind, 9);
}

// A pack written by hand from the file layout, as another program would write it.
std::string handWrittenPack() {
  std::string pack = "fontname:[other.wbmp]\nsection:geometry_\n1,\n1,\n";
  // The single object is stored as 23 rows, one value to a row, and the last three rows are each
  // followed by a blank line. The resave test compares bytes, so these line feeds matter.
  const char* rows[23] = {"2,",   "3,",   "1,",   "0,",  "8,", "9,",  "0,",   "64,",
                          "0,",   "32,",  "0,",   "16,", "5,", "13,", "128,", "1,",
                          "127,", "255,", "128,", "0,",  "0,", "0,",  "0,"};
  for (int r = 0; r < 23; ++r) pack += std::string(rows[r]) + (r >= 20 ? "\n\n" : "\n");
  pack += "\n1,1,2,3,4,5,10,\n\n\nclones\n0,0,0,0,\nsection:materials_\n";
  for (int m = 0; m < 255; ++m)
    pack += "64,0,0,0,64,0,0,0,64,100," + std::to_string(m % 7) + ",5,0,0,0,0,mname=m" +
            std::to_string(m) + ";\n";
  pack += "section:rendersettings_\ncamera_\n";
  for (int c = 0; c < 254; ++c) pack += "64," + std::to_string(c) + ",0,0,0,0,100,0,\n";
  pack += "section:texturedata_\n";
  // 254 entries are written though the reader restores only 0 to 249. The last four are blank, as
  // in a fresh workspace, which is why resaving can match exactly.
  for (int t = 0; t < 254; ++t) {
    // The count 3 includes record 0, which has no line of its own; only Plasm and Invert are
    // spelled out.
    if (t == 5) {
      pack +=
          "3,texture generation "
          "log\ntsize=128;\nttype=0;\ntname=five;\nPlasm(1,2,3,4);\nInvert();\nend\n";
    } else {
      pack += "1,texture generation log\ntsize=32;\nttype=0;\ntname=;\nend\n";
    }
  }
  pack += "track_";
  // The zero-filled tail gives the sound name its terminator and padding: "tune.xm" takes 7 of the
  // 100 bytes from 40,000 on.
  std::string tail(40'100, '\0');
  tail[0] = 2, tail[1] = 3, tail[39'999] = '\n';
  std::copy_n("tune.xm", 7, tail.begin() + 40'000);
  return pack + tail;
}

TEST_F(PackTest, AHandWrittenPackIsResavedByteForByte) {
  const std::string pack = handWrittenPack();
  PackReadResult result;
  auto ws = reload(pack, &result);
  EXPECT_TRUE(result.diagnostics.empty());
  EXPECT_EQ(result.fontFileName, "other.wbmp");
  // writePack sees only the workspace, so the font name returned in the result has to be put there
  // before saving.
  ws->fontFileName = result.fontFileName;
  // No row of the hand-written object contains a minus sign, so the reader must have converted a
  // stored unsigned number.
  EXPECT_EQ(ws->scenes.scenes[0].objects[0].y, -1);
  EXPECT_EQ(ws->textures.store.slots[5].commandCount, 3);
  EXPECT_EQ(writePack(*ws), pack);
}

// Names with control characters (line feeds, escape sequences) are refused and reported.
TEST_F(PackTest, NamesWithControlCharactersAreRefused) {
  std::string pack = handWrittenPack();
  // One bad name of each sort: the font, the first material and the first texture. Each position
  // is searched for after the previous edit, since the edits shift the text. Three refusals must
  // give exactly three warnings.
  pack.replace(pack.find("other.wbmp"), 10, "o\x1b[2J\nx");
  const std::size_t material = pack.find("mname=") + 6;
  pack.insert(material, "\r");
  const std::size_t texture = pack.find("tname=") + 6;
  pack.insert(texture, "\x07");
  PackReadResult result;
  auto ws = reload(pack, &result);
  EXPECT_EQ(result.fontFileName, "");
  int warnings = 0;
  for (const Diagnostic& d : result.diagnostics) {
    warnings += d.message.find("control characters") != std::string::npos;
  }
  EXPECT_EQ(warnings, 3);
  for (const Material& m : ws->materials.materials)
    EXPECT_FALSE(hasControlCharacters(m.name.data()));
  for (int t = 0; t < kTextureSlotCount; ++t)
    EXPECT_FALSE(hasControlCharacters(std::as_const(ws->textures.store).slots[t].nameView()));
}

TEST_F(PackTest, DamagedPacksKeepWhatCanBeReadAndNeverReadOutside) {
  const std::string pack = handWrittenPack();
  // The last cut leaves "track_" and 100 bytes of the 40,100-byte tail, so it ends inside the
  // track; the others end in the text before it.
  for (std::size_t cut : {0ul, 10ul, 40ul, 300ul, 3000ul, 12000ul, 20000ul, pack.size() - 40'000}) {
    PackReadResult result;
    auto ws = reload(std::string_view(pack).substr(0, cut), &result);
    EXPECT_TRUE(hasProblem(result.diagnostics)) << cut;
    writePack(*ws);  // the workspace stays usable
  }
  // The fixed seed repeats the same damage on every run. Twenty bytes per round are overwritten
  // within the first 20,000, which cover the geometry, materials, cameras and the start of the
  // textures, using separators, digits and other characters the format relies on. No result is
  // checked: reading, regenerating and writing only have to get through.
  std::mt19937 rng(3);
  for (int round = 0; round < 40; ++round) {
    std::string damaged = pack;
    for (int k = 0; k < 20; ++k) damaged[rng() % 20000] = "0,;_\n-9x"[rng() % 8];
    auto ws = reload(damaged);
    writePack(*ws);
  }
}

// Positions passed to noteOpenedRecent count from 1. With e, d, c, b listed, opening 3 swaps c
// with e, giving c, d, e, b; opening 1 changes nothing and returns false. Loading e again pushes
// the others down and drops b, giving e, c, d, e.
TEST(RecentPacks, DialogLoadsGoFirstAndRecentOpensSwap) {
  RecentPacks list;
  for (const char* p : {"a.wsc", "b.wsc", "c.wsc", "d.wsc", "e.wsc"}) list.noteLoaded(p);
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.entries, (std::array<std::string, 4>{"e.wsc", "d.wsc", "c.wsc", "b.wsc"}));
  EXPECT_TRUE(list.noteOpenedRecent(3));
  EXPECT_EQ(list.entries[0], "c.wsc");
  EXPECT_EQ(list.entries[2], "e.wsc");
  EXPECT_FALSE(list.noteOpenedRecent(1));
  list.noteLoaded("e.wsc");
  EXPECT_EQ(list.entries[0], "e.wsc");
  EXPECT_EQ(list.entries[3], "e.wsc") << "no check for duplicates";
}

// Four names of 100 bytes and one count digit make 401. A name keeps at most 99 characters so that
// a zero still ends it, which cuts the 150 x's to 99.
TEST(RecentPacks, FileIs401BytesAndShortFilesRead) {
  RecentPacks list;
  list.noteLoaded("/home/me/demo.wsc");
  list.noteLoaded(std::string(150, 'x'));
  const std::string file = writeRecentPacks(list);
  ASSERT_EQ(file.size(), 401u);
  EXPECT_EQ(file[400], '2');
  EXPECT_EQ(file[200], '\0');
  const RecentPacks back = parseRecentPacks(file);
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.entries[0], std::string(99, 'x'));
  EXPECT_EQ(back.entries[1], "/home/me/demo.wsc");
  // 120 bytes end before the count digit at offset 400, so the list reads as empty.
  EXPECT_EQ(parseRecentPacks(file.substr(0, 120)).count, 0);
  EXPECT_EQ(parseRecentPacks("").entries[0], "");
}

}  // namespace
}  // namespace wf::test
