// Expected values are worked out by hand from the operations' definitions.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class FilterTest : public TextureFixture {};

TEST_F(FilterTest, SolidFillFillsTheConnectedRegionOfEqualBrightness) {
  fillStage(1, {10, 10, 10, 5});
  // The wall is one pixel wide and spans the full height. The fill also must not wrap from column
  // 0 to column 31, or it would reach the right-hand side and change (17, 0).
  for (int y = 0; y < 32; ++y) setPixel(1, 16, y, {90, 90, 90, 5});  // a wall splits the picture
  setPixel(1, 3, 3, {30, 0, 0, 5});                                  // brightness 10: joins
  runOn(kOpSolidFill, {0, 0, 200, 100, 50, 1});
  EXPECT_EQ(out(0, 0), (Pixel{50, 100, 200, 5}));
  EXPECT_EQ(out(15, 31), (Pixel{50, 100, 200, 5}));
  EXPECT_EQ(out(3, 3), (Pixel{50, 100, 200, 5}));
  EXPECT_EQ(out(16, 7), (Pixel{90, 90, 90, 5}));
  EXPECT_EQ(out(17, 0), (Pixel{10, 10, 10, 5})) << "same brightness beyond the wall stays";
}

TEST_F(FilterTest, SolidFillWithRangeZeroPaintsOnlyTheSeed) {
  fillStage(1, {10, 10, 10, 0});
  // The seed is ((32 * 128) / 255, (32 * 64) / 255) = (16, 8). At range 0 a neighbour of equal
  // brightness is not joined, while at range 1 in the test above it is.
  runOn(kOpSolidFill, {128, 64, 255, 255, 255, 0});
  EXPECT_EQ(out(16, 8), (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(out(17, 8), (Pixel{10, 10, 10, 0}));
}

// The region is the whole picture of 1024 * 1024 = 1048576 pixels, so a fill that recursed once
// per pixel could exhaust the stack. Two opposite corners show that it spread in all directions
// from the seed near the middle.
TEST_F(FilterTest, SolidFillCoversAHugeRegionWithoutDeepRecursion) {
  setSize(1024);
  fillStage(1, {0, 0, 0, 0});
  runOn(kOpSolidFill, {126, 126, 1, 2, 3, 1});
  EXPECT_EQ(out(0, 0), (Pixel{3, 2, 1, 0}));
  EXPECT_EQ(out(1023, 1023), (Pixel{3, 2, 1, 0}));
}

TEST_F(FilterTest, AddNoiseAddsTheSineProductSaturating) {
  fillStage(1, {0, 100, 250, 9});
  runOn(kOpAddNoise, {255});
  EXPECT_EQ(out(0, 0), (Pixel{0, 100, 250, 9})) << "sin 0 = 0";
  // A negative q wraps to its low byte instead of being clamped to 0, so -13 brightens by 243. The
  // sum with the source is what saturates: 100 + 243 gives 255.
  EXPECT_EQ(out(1, 0), (Pixel{243, 255, 255, 9}));  // q = -13, low byte 243
  EXPECT_EQ(out(2, 0), (Pixel{99, 199, 255, 9}));   // q = 99
  runOn(kOpAddNoise, {100});
  // -290 + 512 = 222 is the low byte, and 222 * 100 / 255 truncates to 87. The wrap comes before
  // the scaling by the parameter.
  EXPECT_EQ(out(3, 0), (Pixel{87, 187, 255, 9}));  // q = -290: (222 * 100) / 255
  runOn(kOpAddNoise, {0});
  EXPECT_EQ(out(3, 0), (Pixel{0, 100, 250, 9}));
}

TEST_F(FilterTest, AddStarsPlacesStarsBySineAndCosine) {
  fillStage(1, {1, 1, 1, 1});
  runOn(kOpAddStars, {1, 200});
  // A star replaces the colour: adding 200 to the background of 1 would give 201. Alpha keeps the
  // source value.
  EXPECT_EQ(out(0, 0), (Pixel{200, 200, 200, 1}));
  EXPECT_EQ(out(22, 5), (Pixel{1, 1, 1, 1}));
  runOn(kOpAddStars, {3, 200});
  EXPECT_EQ(out(22, 5), (Pixel{200, 200, 200, 1}));
  EXPECT_EQ(out(12, 23), (Pixel{200, 200, 200, 1}));
}

TEST_F(FilterTest, BlurWithoutPassesIsAnExactCopy) {
  setPixel(1, 4, 4, {1, 2, 3, 4});
  runOn(kOpBlur, {0, 0});
  EXPECT_EQ(out(4, 4), (Pixel{1, 2, 3, 4}));
}

TEST_F(FilterTest, BlurReadsTheRowsItAlreadyReplaced) {
  // A flat 200 picture, one pass: row -1 (zeros below G2) becomes 100 from its lower neighbour;
  // then each row takes 200/2 + (row above, already replaced)/8 + 3 * 200/8.
  fillStage(1, {200, 200, 200, 16});
  // Alpha takes no part in the averaging and gets just the added 1, so it is 17 in all four
  // checked rows, even in row 31 where the colours lose half their weight.
  runOn(kOpBlur, {1, 1});
  // Each share is truncated before the sum: 100 / 8 is 12 here, and 188 / 8 is 23 in the next row.
  // Adding fractions first and rounding once would not follow the same steps.
  EXPECT_EQ(out(5, 0), (Pixel{188, 188, 188, 17}));   // 100 + 100/8 + 75 + 1
  EXPECT_EQ(out(5, 1), (Pixel{199, 199, 199, 17}));   // 100 + 188/8 + 75 + 1
  EXPECT_EQ(out(5, 2), (Pixel{200, 200, 200, 17}));   // 100 + 199/8 + 75 + 1
  EXPECT_EQ(out(5, 31), (Pixel{101, 101, 101, 17}));  // below is G3: 0 + 200/8 + 75 + 1
}

TEST_F(FilterTest, MotionBlurOnlyLosesRoundingAtReachZero) {
  fillStage(1, {200, 201, 7, 0});
  runOn(kOpMotionBlur, {1, 0});
  // The shares of a pixel are truncated before they are added. 200 divides evenly and survives,
  // while 7 drops to 3.
  EXPECT_EQ(out(9, 9), (Pixel{200, 200, 3, 0}));
  runOn(kOpMotionBlur, {1, 250});
  // The second parameter is added after the averaging and saturates: 200 + 250 gives 255 and 3 +
  // 250 gives 253. Alpha receives it too.
  EXPECT_EQ(out(9, 9), (Pixel{255, 255, 253, 250}));
}

TEST_F(FilterTest, RadialBlurAveragesTowardTheCentre) {
  fillStage(1, {0, 0, 0, 0});
  runOn(kOpRadialBlur, {0, 1});
  EXPECT_EQ(out(16, 16), (Pixel{0, 0, 0, 0}));
  fillStage(1, {80, 80, 80, 3});
  // The bright pixel has no green or red, so the same weights raise blue but lower the others: (4
  // * 80 + 0 + 3 * 80) / 8 = 70.
  setPixel(1, 17, 16, {160, 0, 0, 3});
  runOn(kOpRadialBlur, {1, 0});  // zoom 0: the source of (x, y) is itself
  // (4 * 80 + right 160 + left 80 + up 80 + down 80) / 8 at the pixel left of the bright one.
  EXPECT_EQ(out(16, 16), (Pixel{90, 70, 70, 3}));
  EXPECT_EQ(out(0, 0), (Pixel{80, 80, 80, 3})) << "border sources are skipped";
}

TEST_F(FilterTest, SharpenKeepsFlatPicturesAndBoostsPeaks) {
  fillStage(1, {200, 201, 0, 7});
  runOn(kOpSharpen, {});
  // The weights 5/2, -1 and -1/2 add up to 1. For 201 the truncated terms are 502 - 201 - 100 =
  // 201, so nothing is lost.
  EXPECT_EQ(out(0, 0), (Pixel{200, 201, 0, 7}));
  fillStage(1, {0, 0, 0, 0});
  setPixel(1, 10, 10, {100, 100, 100, 0});
  runOn(kOpSharpen, {});
  EXPECT_EQ(out(10, 10).b, 250);
  // Next to the peak the result is 0 - (100 >> 2) = -25, which has to clamp to 0 instead of
  // wrapping to a bright value.
  EXPECT_EQ(out(11, 10).b, 0);
}

TEST_F(FilterTest, PShiftWithoutShiftsGivesTheGrayAverageOrTheColour) {
  fillStage(1, {30, 60, 90, 4});
  fillStage(2, {0, 0, 0, 4});
  // The fourth parameter is the saturation: 0 gives (30 + 60 + 90) / 3 = 60 in each colour, 255
  // keeps the colours apart.
  runOn(kOpPShift, {0, 0, 0, 0});
  EXPECT_EQ(out(3, 3), (Pixel{60, 60, 60, 4}));
  runOn(kOpPShift, {0, 0, 0, 255});
  EXPECT_EQ(out(3, 3), (Pixel{30, 60, 90, 4}));
  runOn(kOpRadialPShift, {0, 0, 0, 0});
  EXPECT_EQ(out(3, 3), (Pixel{60, 60, 60, 4}));
}

TEST_F(FilterTest, PShiftReadsPastTheLastPixelIntoTheNewTarget) {
  // "r-shift" 255 at size 32 displaces blue 255 by (255 * 31) / 64 = 123 pixels; the last pixels
  // read target pixels that were already replaced, not what the target held before.
  fillStage(1, {255, 0, 0, 0});
  // The 7s tell old target content from new. Pixel 31 * 32 + 31 = 1023 reads index 1146, which is
  // pixel 122 of the target; it was written earlier in the same pass, so blue is 255 and not 7.
  // Alpha is left alone and remains 7.
  fillStage(2, {7, 7, 7, 7});
  runOn(kOpPShift, {255, 0, 0, 255});
  EXPECT_EQ(out(31, 31).b, 255);
  EXPECT_EQ(out(31, 31).a, 7);
}

TEST_F(FilterTest, RankFiltersOnASingleWhitePixel) {
  fillStage(1, {0, 0, 0, 9});
  setPixel(1, 5, 5, {255, 255, 255, 9});
  // Eight of the nine window values are 0, so both the median and the minimum drop the white
  // pixel; the maximum spreads it by one pixel each way, diagonals included.
  runOn(kOpMedian, {});
  EXPECT_EQ(out(5, 5), (Pixel{0, 0, 0, 9}));
  runOn(kOpDilate, {});
  EXPECT_EQ(out(4, 4), (Pixel{255, 255, 255, 9}));
  EXPECT_EQ(out(6, 6), (Pixel{255, 255, 255, 9}));
  EXPECT_EQ(out(7, 5), (Pixel{0, 0, 0, 9}));
  runOn(kOpErode, {});
  EXPECT_EQ(out(5, 5), (Pixel{0, 0, 0, 9}));
}

TEST_F(FilterTest, MedianIsTheFifthOfTheNineWindowValues) {
  // The fixed seed makes each run test the same picture, and braced initialisers evaluate left to
  // right, so the draws reach the channels in a fixed order.
  std::mt19937 rng(3);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) setPixel(1, x, y, {int(rng() % 256), int(rng() % 4), 7, 1});
  }
  runOn(kOpMedian, {});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::vector<int> window;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Clamping repeats edge pixels, so a window holds nine values even in a corner and index
          // 4 remains its median.
          window.push_back(pixel(1, std::clamp(x + dx, 0, 31), std::clamp(y + dy, 0, 31)).b);
        }
      }
      std::sort(window.begin(), window.end());
      ASSERT_EQ(out(x, y).b, window[4]) << x << "," << y;
    }
  }
}

TEST_F(FilterTest, RadialPShiftZoomsEachChannelTowardTheCentre) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) setPixel(1, x, y, {x * 8, 255, y * 8, 0});
  }
  // Only green differs at this pixel. The source (2, 29) holds blue 16 and red 232, so the
  // unchanged 0 and 248 in the result prove that each channel is displaced on its own.
  setPixel(1, 0, 31, {0, 254, 248, 0});
  // Green 254 with "g-shift" 255 (k = 31): m = 254 * 31 + 65536 = 73410, so column 0 reads
  // ((0 - 16) * 65536) / 73410 + 16 = 2 and row 31 reads (15 * 65536) / 73410 + 16 = 29, where
  // green is 255. Blue and red are not shifted; saturation 255 keeps the colours apart.
  runOn(kOpRadialPShift, {0, 255, 0, 255});
  EXPECT_EQ(out(0, 31), (Pixel{0, 255, 248, 0}));
}

TEST_F(FilterTest, EdgeAndEmbossOfAFlatPicture) {
  fillStage(1, {77, 77, 77, 1});
  runOn(kOpEdge, {});
  EXPECT_EQ(out(0, 31), (Pixel{0, 0, 0, 1}));
  runOn(kOpEmboss, {});
  // Both gradients are 0 on a flat picture, but each carries an offset of 128: sqrt(128 * 128 +
  // 128 * 128) = 181.02, truncated.
  EXPECT_EQ(out(12, 0), (Pixel{181, 181, 181, 1}));
}

TEST_F(FilterTest, EdgeFindsHorizontalSteps) {
  fillStage(1, {0, 0, 0, 0});
  for (int x = 0; x < 32; ++x) setPixel(1, x, 10, {20, 200, 0, 0});
  runOn(kOpEdge, {});
  EXPECT_EQ(out(4, 9), (Pixel{160, 255, 0, 0}));  // 2 * |0 - 4 * 20|, 2 * 800 clamped
  EXPECT_EQ(out(4, 10), (Pixel{0, 0, 0, 0}));     // rows above and below are equal
}

// The 3 x 3 filters as their definitions read, one window of nine pixels at a time (rows and
// columns clamped at the edges): the filters working on whole rows must give the same bytes.
int referenceWindowFilter(int operation, const int* w) {
  // The window is stored row by row: w[4] is the centre, w[1], w[3], w[5] and w[7] share a side
  // with it, and the even ones left are the corners.
  switch (operation) {
    case kOpMedian: {
      // nth_element reorders its range, so it works on a copy; w is const and belongs to the
      // caller.
      std::vector<int> v(w, w + 9);
      std::nth_element(v.begin(), v.begin() + 4, v.end());
      return v[4];
    }
    case kOpDilate:
      return *std::max_element(w, w + 9);
    case kOpErode:
      return *std::min_element(w, w + 9);
    case kOpSharpen:
      // The centre term and the two sums are shifted separately, so each drops its own fraction.
      // Merging them into one division would change some bytes.
      return std::clamp(((5 * w[4]) >> 1) - ((w[1] + w[3] + w[5] + w[7]) >> 2) -
                            ((w[0] + w[2] + w[6] + w[8]) >> 3),
                        0, 255);
    case kOpEdge:
      return std::min(255, 2 * std::abs((w[0] + 2 * w[1] + w[2]) - (w[6] + 2 * w[7] + w[8])));
    default: {  // emboss
      const int gx = (w[2] + w[5] + w[8]) - (w[0] + w[3] + w[6]) + 128;
      const int gy = (w[6] + w[7] + w[8]) - (w[0] + w[1] + w[2]) + 128;
      return std::clamp(static_cast<int>(std::sqrt(static_cast<double>(gx * gx + gy * gy))), 0,
                        255);
    }
  }
}

TEST_F(FilterTest, WindowFiltersGiveTheBytesOfTheirDefinitions) {
  std::mt19937 random(7);
  for (int size : {32, 64, 256}) {
    setSize(size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Extremes are common, so clamping and saturation are reached.
        auto value = [&] {
          const int r = static_cast<int>(random() % 300);
          return static_cast<uint8_t>(r < 20 ? 0 : r > 280 ? 255 : r - 20);
        };
        setPixel(1, x, y, {value(), value(), value(), value()});
      }
    }
    for (int operation : {kOpMedian, kOpDilate, kOpErode, kOpSharpen, kOpEdge, kOpEmboss}) {
      // The filters read stage 1 and write the target, so one random picture serves all six of
      // them.
      runOn(operation, {});
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const Pixel got = out(x, y);
          const int channels[4] = {got.b, got.g, got.r, got.a};
          for (int c = 0; c < 4; ++c) {
            int window[9];
            for (int k = 0; k < 9; ++k) {
              // k % 3 is the column and k / 3 the row, which puts the centre at k = 4 as
              // referenceWindowFilter expects.
              const int wx = std::clamp(x + k % 3 - 1, 0, size - 1);
              const int wy = std::clamp(y + k / 3 - 1, 0, size - 1);
              const Pixel p = pixel(1, wx, wy);
              const int bytes[4] = {p.b, p.g, p.r, p.a};
              window[k] = bytes[c];
            }
            // Alpha is not filtered: the expected value is the centre pixel's own.
            const int expected = c == 3 ? window[4] : referenceWindowFilter(operation, window);
            ASSERT_EQ(channels[c], expected) << "operation " << operation << ", size " << size
                                             << ", pixel " << x << "," << y << ", channel " << c;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace wf::test
