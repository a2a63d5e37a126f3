// Expected values are worked out by hand from the operations' definitions.

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class DrawingTest : public TextureFixture {};

TEST_F(DrawingTest, BoxIsClippedAtTheBorder) {
  // Pixels are written B, G, R, A, so the colour parameters 10, 20, 30 come back as 30, 20, 10,
  // while alpha 1 survives from stage 1.
  fillStage(1, {1, 1, 1, 1});
  // x0 = ((0 - 64/2) * 32) / 255 = -4, width (32 * 64) / 255 = 8: columns -4 .. 3.
  runOn(kOpBox, {0, 0, 64, 64, 10, 20, 30});
  EXPECT_EQ(out(3, 3), (Pixel{30, 20, 10, 1}));
  EXPECT_EQ(out(4, 0), (Pixel{1, 1, 1, 1}));
  EXPECT_EQ(out(0, 4), (Pixel{1, 1, 1, 1}));
  runOn(kOpBox, {128, 128, 0, 0, 10, 20, 30});
  EXPECT_EQ(out(16, 16), (Pixel{1, 1, 1, 1})) << "size 0 draws nothing";
}

TEST_F(DrawingTest, CircleCoversPixelsStrictlyInsideItsRadius) {
  fillStage(1, {1, 1, 1, 1});
  // centre (32 * 128) / 255 = 16, radius (32 * 64) / 255 = 8.
  runOn(kOpCircle, {128, 128, 64, 200, 0, 0});
  EXPECT_EQ(out(16, 16), (Pixel{0, 0, 200, 1}));
  // Column 23 is 7 from the centre and inside; column 24 is exactly 8 away, and a distance equal
  // to the radius no longer counts.
  EXPECT_EQ(out(23, 16), (Pixel{0, 0, 200, 1}));
  EXPECT_EQ(out(24, 16), (Pixel{1, 1, 1, 1}));
  runOn(kOpCircle, {128, 128, 0, 200, 0, 0});
  EXPECT_EQ(out(16, 16), (Pixel{1, 1, 1, 1}));
}

TEST_F(DrawingTest, AddParticleAddsASignedGlow) {
  fillStage(1, {100, 100, 100, 3});
  fillStage(2, {0, 0, 0, 3});
  // Centre (16, 16), radius 16, fade 255: k = min(1, 16 * 16 * 255 / 1024 / 17) = 1 there.
  runOn(kOpAddParticle, {128, 128, 255, 128, 0, 128, 255});
  // The parameters run x, y, red, green, blue, radius, fade, and 128 is a colour's zero point:
  // blue 0 subtracts, green 128 does nothing, red 255 adds.
  EXPECT_EQ(out(16, 16), (Pixel{0, 100, 255, 3}));  // 100 - 254 and 100 + 252, clamped
  EXPECT_EQ(out(0, 0), (Pixel{100, 100, 100, 3})) << "beyond the radius k = 0";
  runOn(kOpAddParticle, {128, 128, 128, 128, 128, 128, 255});
  EXPECT_EQ(out(16, 16), (Pixel{100, 100, 100, 3})) << "neutral colours add nothing";
  runOn(kOpAddParticle, {128, 128, 255, 255, 255, 0, 255});
  EXPECT_EQ(out(16, 16), (Pixel{100, 100, 100, 3})) << "radius 0 adds nothing";
}

TEST_F(DrawingTest, AddParticleFadesWithDistance) {
  fillStage(1, {0, 0, 0, 0});
  // At distance 12 from the centre: k = (16 - 12) * 16 * 64 / 1024 / 17 = 4 / 17.
  runOn(kOpAddParticle, {128, 128, 255, 128, 128, 128, 64});
  EXPECT_EQ(out(28, 16).r, 59);  // trunc(4 / 17 * 252.015625)
}

TEST_F(DrawingTest, AddSpriteAddsARotatedCopyOfAnotherStage) {
  // x = y = 127, rotation 0, zoom 64 place the sprite one to one.
  fillStage(1, {100, 100, 100, 5});
  // The odd pixel sits off the diagonal, so swapped axes or a shift by one would move it and fail
  // the checks.
  setPixel(1, 7, 9, {200, 10, 0, 5});
  runOn(kOpAddSprite, {127, 127, 1, 64, 0});
  // Colours add and saturate: 200 + 200 gives 255 and 10 + 10 gives 20. Alpha stays 5 instead of
  // doubling.
  EXPECT_EQ(out(7, 9), (Pixel{255, 20, 0, 5}));  // the bright pixel onto itself
  EXPECT_EQ(out(8, 9), (Pixel{200, 200, 200, 5}));
  const Pixel fromStage1 = out(7, 9);
  runOn(kOpAddSprite, {127, 127, 0, 64, 0});
  EXPECT_EQ(out(7, 9), fromStage1) << "stage 0 means stage 1";
}

TEST_F(DrawingTest, AddSpriteNeverReadsPastTheStore) {
  setSize(1024);
  runOn(kOpAddSprite, {127, 127, 255, 64, 0});
  EXPECT_EQ(out(0, 0).a, 0);
}

// Each test glyph has a single set pixel, so the place of one lit pixel proves row order, bit
// order and pen position together, and lit() catches strays.
class TextTest : public TextureFixture {
 protected:
  void SetUp() override {
    // Glyph "A" (14) with only its first stored row's leftmost pixel and glyph "B" (15) with only
    // its last stored row's rightmost pixel.
    FontBitmap& font = workspace->textures.font;
    // A glyph takes 32 bytes, two for each row of 16 pixels, with the top bit leftmost.
    font[kFontHeaderBytes + 32 * 14] = 0x80;
    font[kFontHeaderBytes + 32 * 15 + 31] = 0x01;
  }
  // The text lives in the command, not in a register, so it has to be stored before the run. Black
  // in stage 1 lets lit() count glyph pixels alone.
  void drawText(std::string_view text, std::initializer_list<int> params) {
    store.currentSlot().commands[2].setText(text);
    fillStage(1, {0, 0, 0, 0});
    runOn(kOpDrwTxt, params);
  }
  int lit() const {
    int n = 0;
    for (int y = 0; y < store.working.size; ++y) {
      for (int x = 0; x < store.working.size; ++x) n += out(x, y).b == 255;
    }
    return n;
  }
};

// With the pen at (0, 0) a glyph covers columns and rows 1 to 16: the first stored row lands at y
// = 16, the last at y = 1.
TEST_F(TextTest, FirstStoredRowLandsLowestAndTopBitLeftmost) {
  drawText("A", {0, 0, 14});
  EXPECT_EQ(out(1, 16), (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(lit(), 1);
  drawText("B", {0, 0, 14});
  EXPECT_EQ(out(16, 1), (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(lit(), 1);
}

TEST_F(TextTest, KerningSpacesCharactersAndSpacesTakeTheirPlace) {
  setSize(64);
  drawText("A A", {0, 0, 20});
  EXPECT_EQ(out(1, 16).b, 255);
  // The third character's pen is at 2 * 20 = 40, and glyph columns start one to the right of it.
  EXPECT_EQ(out(41, 16).b, 255);
  EXPECT_EQ(lit(), 2);
  drawText("a~A", {0, 0, 3});  // characters without a glyph draw nothing
  EXPECT_EQ(out(7, 16).b, 255);
  EXPECT_EQ(lit(), 1);
}

TEST_F(TextTest, TextStaysInsideTheImage) {
  setSize(256);
  drawText("B", {0, 255, 14});
  EXPECT_EQ(out(16, 240).b, 255) << "y = min(255, 256 - 17) = 239; glyph rows 240 .. 255";
  // Unlike y, x is not pulled back to fit: 250 is already past 239.
  drawText("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", {250, 0, 255});
  EXPECT_EQ(lit(), 0) << "pens past S - 17 draw nothing";
  setSize(8);
  drawText("A", {0, 0, 14});
  EXPECT_EQ(lit(), 0) << "a glyph does not fit a texture below 17 pixels";
}

}  // namespace
}  // namespace wf::test
