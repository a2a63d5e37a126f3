// Expected values are worked out by hand from the operations' definitions.

#include <cmath>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class RemapTest : public TextureFixture {
 protected:
  // A picture where every pixel differs: B = x, G = y, R = x ^ y, alpha 50.
  void pattern(int stage) {
    const int s = store.working.size;
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) setPixel(stage, x, y, {x & 255, y & 255, (x ^ y) & 255, 50});
    }
  }
  Pixel patternAt(int x, int y) const { return {x & 255, y & 255, (x ^ y) & 255, 50}; }
  void expectIdentity(const char* what) {
    const int s = store.working.size;
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x)
        ASSERT_EQ(out(x, y), patternAt(x, y)) << what << " " << x << "," << y;
    }
  }
};

TEST_F(RemapTest, NeutralSettingsLeaveThePicture) {
  struct Case {
    int operation;
    std::initializer_list<int> params;
    int size;
  };
  const Case cases[] = {
      {kOpSinDistort, {0, 0, 0, 0}, 32},
      {kOpTwirl, {128, 128, 200, 255, 0}, 32},
      {kOpLenz, {128, 128, 128, 64}, 32},
      {kOpRoll, {255, 127, 0}, 256},
      {kOpMozaic, {0}, 32},
      {kOpRotorZoom, {127, 127, 0, 64, 64, 64}, 32},
      {kOpRoll, {0, 0, 4}, 32},
  };
  for (const Case& c : cases) {
    setSize(c.size);
    pattern(1);
    pattern(2);  // "kept" bytes come from the target
    runOn(c.operation, c.params);
    expectIdentity(kFactoryOperations[c.operation].name.data());
  }
}

TEST_F(RemapTest, RollFlipsMirrorTheShiftedPicture) {
  setSize(256);
  pattern(1);
  runOn(kOpRoll, {255, 127, 3});
  EXPECT_EQ(out(0, 0), patternAt(255, 255));
  EXPECT_EQ(out(10, 200), patternAt(245, 55));
  runOn(kOpRoll, {127, 127, 0});  // shift columns by (128 * 256) / 256 = 128
  EXPECT_EQ(out(0, 5), patternAt(128, 5));
  EXPECT_EQ(out(200, 5), patternAt(72, 5));
}

TEST_F(RemapTest, MozaicRepeatsThePicture) {
  pattern(1);
  runOn(kOpMozaic, {1});  // m = 2
  EXPECT_EQ(out(3, 5), patternAt(6, 10));
  EXPECT_EQ(out(20, 17), patternAt(8, 2));
}

TEST_F(RemapTest, SinDistortWrapsItsDisplacement) {
  pattern(1);
  pattern(2);
  // amp x 255 (31 px), freq x 255 (2040): column 16 is displaced by trunc(sin(16 * 2040 * k) * 31).
  runOn(kOpSinDistort, {255, 255, 0, 0});
  const int shift = static_cast<int>(std::sin(16 * 2040 * 0.000545138888888889) * 31);
  EXPECT_EQ(out(16, 3), patternAt(16, ((3 + shift) % 32 + 32) % 32));
}

TEST_F(RemapTest, Map2dPShiftDisplacesByTheMapStage) {
  setSize(256);
  pattern(1);
  pattern(2);
  // The map is stage 1 itself: B = x, G = y. Column x reads x + ((x - 128) * 128) / 128 = 2x - 128.
  runOn(kOpMap2dPShift, {1, 128, 0});
  EXPECT_EQ(out(130, 7), patternAt(132, 7));
  EXPECT_EQ(out(10, 7), patternAt(148, 7)) << "-108 wraps to 148";
  runOn(kOpMap2dPShift2, {1, 0, 5, 0, 250});
  EXPECT_EQ(out(10, 7), patternAt(15, 1));
}

TEST_F(RemapTest, TilingAddsRotatedCopies) {
  fillStage(1, {1, 2, 3, 0});
  runOn(kOpTiling, {255, 127, 0, 0});  // anglestep 0: 15 degrees, 24 copies all covering the centre
  EXPECT_EQ(out(16, 16), (Pixel{24, 48, 72, 0}));
  runOn(kOpTiling, {255, 127, 255, 1});  // copies at 0 and 358 degrees, maximum
  EXPECT_EQ(out(16, 16), (Pixel{1, 2, 3, 0}));
  EXPECT_EQ(out(16, 0), (Pixel{1, 2, 3, 0})) << "row 0 is outside at 0 degrees, inside at 358";
  EXPECT_EQ(out(0, 0), (Pixel{0, 0, 0, 0}));
  runOn(kOpTiling, {255, 127, 255, 2});
  EXPECT_EQ(out(16, 16), (Pixel{0, 0, 0, 0})) << "other mix types leave W empty";
}

TEST_F(RemapTest, RotorZoomHalfTurnAndOutsideIsBlack) {
  pattern(1);
  fillStage(2, {0, 0, 0, 9});
  runOn(kOpRotorZoom, {127, 127, 0, 128, 64, 64});  // zoom 128: two source pixels per step
  EXPECT_EQ(out(0, 0).a, 9) << "alpha is not written";
  EXPECT_EQ(out(31, 31), (Pixel{0, 0, 0, 9})) << "beyond the source";
}

}  // namespace
}  // namespace wf::test
