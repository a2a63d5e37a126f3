// Expected values are worked out by hand from the operations' definitions.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "test_folder.h"
#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class ColourTest : public TextureFixture {};

TEST_F(ColourTest, ChannelUtilities) {
  struct Case {
    int operation;
    Pixel expected;
  };
  // Pixels are written blue, green, red, alpha, which is why copying blue to alpha puts 10 in the
  // last place.
  const Case cases[] = {
      {kOpClear, {0, 0, 0, 0}},
      {kOpClearRGB, {0, 0, 0, 40}},
      {kOpCopyBlueToAlfa, {10, 20, 30, 10}},
      {kOpInvertAlfa, {10, 20, 30, 215}},
      {kOpClearAlfa, {10, 20, 30, 255}},
      {kOpInvert, {245, 235, 225, 40}},
      {kOpEmpty, {10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    // Stage 1 is the input and is filled again so that each case starts from the same pixel.
    fillStage(1, {10, 20, 30, 40});
    runOn(c.operation, {});
    EXPECT_EQ(out(5, 6), c.expected) << kFactoryOperations[c.operation].name;
  }
}

TEST_F(ColourTest, MixerTypes) {
  struct Case {
    int type;
    Pixel expected;
  };
  // Source 1 holds a = (10, 100, 201, 255), source 2 b = (20, 200, 201, 255); brightness 128.
  const Case cases[] = {
      {0, {15, 150, 200, 254}},   // a/2 + b/2
      {1, {0, 0, 0, 0}},          // a/2 - b/2, clamped
      {2, {5, 50, 0, 0}},         // b/2 - a/2
      {3, {200, 255, 255, 255}},  // ((4 * a * 128 / 256) * b * 128) / 256
      {4, {20, 200, 201, 255}},   // 2 * max / 256
      {5, {10, 100, 201, 255}},   // 2 * min / 256
  };
  // Halves are cut before they are combined, so 201 with 201 gives 100 + 100 = 200, and 255 gives
  // 254. For type 3, blue is 4 * 10 * 128 / 256 = 20, then 20 * 20 * 128 / 256 = 200, while green
  // goes far past 255 and is clamped.
  for (const Case& c : cases) {
    // Entry 0 counts as a command, so 1 is an empty list and the next add becomes command 1.
    store.working.commandCount = 1;
    // A gradient between equal colours is a flat fill. Its parameters run red, green, blue, the
    // reverse of the pixel's order.
    add(kOpLGradient, {201, 100, 10, 201, 100, 10});
    add(kOpClearAlfa);
    add(kOpLGradient, {201, 200, 20, 201, 200, 20});
    // Stage 2 is the first colour with its alpha raised to 255, and stage 3 the second colour.
    add(kOpMixer, {2, 3, 128, 128, c.type});
    regen();
    EXPECT_EQ(result(1, 1), c.expected) << "type " << c.type;
  }
}

TEST_F(ColourTest, MixerOfAStageWithItself) {
  fillStage(1, {201, 100, 7, 9});
  fillStage(2, {1, 1, 1, 1});
  runOn(kOpMixer, {1, 1, 128, 128, 0});
  EXPECT_EQ(out(0, 0), (Pixel{200, 100, 6, 8})) << "halves round down";
  // This depends on the run before: stage 2 still holds that result, and an unknown type must
  // write nothing over it.
  runOn(kOpMixer, {1, 1, 128, 128, 6});
  EXPECT_EQ(out(0, 0), (Pixel{200, 100, 6, 8})) << "types above 5 keep the target";
}

TEST_F(ColourTest, CrossFadeMeetsAtTheEdges) {
  for (int x = 0; x < 32; ++x) {
    // Blue grows with x and green with y, so a blend across either direction can be read off one
    // channel.
    for (int y = 0; y < 32; ++y) setPixel(1, x, y, {x * 8, y * 8, 100, 3});
  }
  runOn(kOpCrossFade, {1, 0});  // zone (32 * 1 / 256) / 2 = 0: a copy
  EXPECT_EQ(out(0, 0), (Pixel{0, 0, 100, 3}));
  runOn(kOpCrossFade, {128, 0});  // z = 8
  EXPECT_EQ(out(0, 5), out(31, 5));
  EXPECT_EQ(out(0, 5), (Pixel{124, 40, 100, 3}));  // ((0 + 248) / 2) * 8 / 8
  // x = 4 is half way into the zone of 8. Its own 32 and the average of 32 and 216, the value at
  // the mirrored x = 27, count half each: 16 + 62 = 78.
  EXPECT_EQ(out(4, 5).b, 32 * 4 / 8 + (32 + 216) / 2 * 4 / 8);
  runOn(kOpCrossFade, {128, 1});
  EXPECT_EQ(out(5, 0), out(5, 31));
  runOn(kOpCrossFade, {128, 2});
  // Type 2 leaves both directions alone, so the source pixel comes back.
  EXPECT_EQ(out(0, 5), (Pixel{0, 40, 100, 3}));
}

TEST_F(ColourTest, ScaleColorScalesEachChannel) {
  fillStage(1, {100, 200, 50, 1});
  runOn(kOpScaleColor, {128, 128, 128});
  EXPECT_EQ(out(0, 0), (Pixel{100, 200, 50, 1}));
  runOn(kOpScaleColor, {0, 255, 255});
  // 128 is a factor of 1, so 255 nearly doubles: blue 100 * 255 / 128 = 199, and green 398 is
  // clamped. Alpha has no factor.
  EXPECT_EQ(out(0, 0), (Pixel{199, 255, 0, 1}));
}

TEST_F(ColourTest, AdjustColorIsNeutralAtItsDefaultsForEveryByte) {
  // Each channel meets all 256 values: green runs backwards, and the odd factor 7 modulo 256 gives
  // every byte once in another order.
  for (int v = 0; v < 256; ++v) setPixel(1, v % 32, v / 32, {v, 255 - v, (v * 7) & 255, 4});
  runOn(kOpAdjustColor, {128, 128, 128});
  for (int v = 0; v < 256; ++v) {
    ASSERT_EQ(out(v % 32, v / 32), (Pixel{v, 255 - v, (v * 7) & 255, 4})) << v;
  }
}

TEST_F(ColourTest, AdjustColorHue45RotatesTheChannels) {
  fillStage(1, {10, 20, 30, 0});
  runOn(kOpAdjustColor, {45, 128, 128});
  EXPECT_EQ(out(0, 0), (Pixel{20, 30, 10, 0}));  // new R = old B, G = old R, B = old G
  runOn(kOpAdjustColor, {128, 255, 128});        // brightness + 254 * 512 / 256
  EXPECT_EQ(out(0, 0), (Pixel{255, 255, 255, 0}));
}

TEST_F(ColourTest, SinColorWithoutAmountIsGray128) {
  fillStage(1, {10, 200, 30, 6});
  runOn(kOpSinColor, {255, 255, 255, 0});
  // With an amount of 0 the sine is sin(0) for any colour, which leaves the middle value 128.
  EXPECT_EQ(out(0, 0), (Pixel{128, 128, 128, 6}));
  runOn(kOpSinColor, {255, 0, 0, 255});  // red: sin(30 * 255 * 255 / 2^19) * 127 + 128
  // The angle is about 3.72, where the sine is about -0.547, so red becomes 58.
  EXPECT_EQ(out(0, 0).r, static_cast<int>(std::sin(30 * 255 * 255 / 524288.0) * 127 + 128));
}

// Each test gets a folder with one picture, sub/pic.tga, as its only data folder. load() takes the
// file name from the slot and marks the target stage with nines first, so pixels the file did not
// supply can be recognised.
class LoadTgaTest : public TextureFixture {
 protected:
  TestFolder folder{"loadtga"};
  void SetUp() override {
    std::filesystem::create_directories(folder / "sub");
    workspace->textures.dataFolders = {folder.path().string()};
    // Eighteen letters make no meaningful header, yet the picture loads: the header is skipped by
    // its length and its contents do not matter.
    std::string bytes(18, 'h');
    for (int i = 0; i < 10; ++i) bytes += std::string{char(1), char(2), char(3), char(4)};
    std::ofstream(folder / "sub" / "pic.tga", std::ios::binary) << bytes;
  }
  void load(std::string_view name) {
    store.currentSlot().setName(name);
    fillStage(2, {9, 9, 9, 9});
    runOn(kOpLoadTGA, {});
  }
};

TEST_F(LoadTgaTest, ReadsPixelsBehindTheHeaderAndKeepsTheRest) {
  load("sub/pic.tga");
  // The file holds ten pixels of four bytes, which fill x = 0 to 9 of the first row.
  EXPECT_EQ(out(9, 0), (Pixel{1, 2, 3, 4}));
  EXPECT_EQ(out(10, 0), (Pixel{9, 9, 9, 9})) << "a short file leaves the rest";
  EXPECT_TRUE(workspace->textures.warnings.empty());
}

TEST_F(LoadTgaTest, NamesOutsideTheDataFoldersAreRefusedAndReported) {
  // An empty name, an absolute path, two ways of climbing out with dots, and a name that does not
  // exist; each gives exactly one warning and leaves the stage untouched.
  for (std::string_view name :
       {"", "/etc/passwd", "../wf-loadtga-test/sub/pic.tga", "sub/../../x.tga", "missing.tga"}) {
    workspace->textures.warnings.clear();
    load(name);
    EXPECT_EQ(out(0, 0), (Pixel{9, 9, 9, 9})) << name;
    EXPECT_EQ(workspace->textures.warnings.size(), 1u) << name;
  }
}

TEST_F(LoadTgaTest, LinksLeadingOutsideTheFolderAreRefused) {
  TestFolder outside{"loadtga-outside"};
  // A header and ten pixels, so a file read by mistake would replace the nines.
  std::ofstream(outside / "secret.tga", std::ios::binary) << std::string(18 + 40, 's');
  std::filesystem::create_symlink(outside / "secret.tga", folder / "link.tga");
  std::filesystem::create_directory_symlink(outside.path(), folder / "linked");
  std::filesystem::create_symlink("sub/pic.tga", folder / "inside.tga");
  // Both names look as if they lay inside the folder; only following the links shows that they do
  // not.
  for (std::string_view name : {"link.tga", "linked/secret.tga"}) {
    workspace->textures.warnings.clear();
    load(name);
    EXPECT_EQ(out(0, 0), (Pixel{9, 9, 9, 9})) << name;
    ASSERT_EQ(workspace->textures.warnings.size(), 1u) << name;
    EXPECT_NE(workspace->textures.warnings[0].message.find("outside"), std::string::npos);
  }
  workspace->textures.warnings.clear();
  load("inside.tga");
  EXPECT_EQ(out(0, 0), (Pixel{1, 2, 3, 4})) << "a link that stays inside is followed";
}

}  // namespace
}  // namespace wf::test
