// Expected values are worked out by hand from the operations' definitions, or by an independent
// single-precision reference where the definition iterates in floats.

#include <set>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class GeneratorTest : public TextureFixture {
 protected:
  // Runs one operation as the first command after the empty one. Tests that need an earlier
  // picture, or several stages to compare, queue their commands with add and call regen
  // themselves.
  void runAlone(int operation, std::initializer_list<int> params) {
    add(operation, params);
    regen();
  }
};

TEST_F(GeneratorTest, CellsBelowEightComplexityDrawNothing) {
  // The fourth parameter is the complexity. At 7 no cell is drawn and the white background stays;
  // the next test uses 8, the first value that draws.
  runAlone(kOpCells, {166, 233, 166, 7});
  for (int y = 0; y < 32; y += 5) {
    for (int x = 0; x < 32; x += 3) EXPECT_EQ(result(x, y), (Pixel{255, 255, 255, 0}));
  }
}

TEST_F(GeneratorTest, CellsShadeByDistanceFromTheCentre) {
  // density 0: every cell sits at (16, 16); brightness 4 gives b = 32 and radius 8160 / 32 = 255.
  runAlone(kOpCells, {0, 0, 4, 8});
  EXPECT_EQ(gray(16, 15), 0);   // dy = 15 - 16 + 1 = 0
  EXPECT_EQ(gray(20, 15), 4);   // distance 4: trunc(4 * 32) >> 5
  EXPECT_EQ(gray(0, 0), 21);    // sqrt(16^2 + 15^2) * 32 = 701.8; 701 >> 5
  EXPECT_EQ(gray(31, 31), 21);  // dy = 16, dx = 15: the same distance
}

TEST_F(GeneratorTest, PlasmWithZeroParametersIsFlat127) {
  runAlone(kOpPlasm, {0, 0, 0, 0});
  for (int i = 0; i < 32; ++i) EXPECT_EQ(gray(i, 31 - i), 127);
}

TEST_F(GeneratorTest, PlasmRoundsHalvesToEven) {
  // freq x 64 = one period across the texture: 63.5 * sin(2 pi (32 - x) / 32) + 127.
  runAlone(kOpPlasm, {64, 0, 0, 0});
  EXPECT_EQ(gray(0, 0), 127);
  // The two halves together pin down the rounding: rounding up would give 191 in the second check,
  // and truncation would give 63 in this one.
  EXPECT_EQ(gray(8, 0), 64);    // 127 - 63.5 = 63.5 -> 64
  EXPECT_EQ(gray(24, 5), 190);  // 127 + 63.5 = 190.5 -> 190
  EXPECT_EQ(result(8, 0).a, 0);
}

TEST_F(GeneratorTest, ChessFieldCellsOf129At256) {
  setSize(256);
  runAlone(kOpChessField, {128, 128});
  EXPECT_EQ(gray(0, 0), 0);
  EXPECT_EQ(gray(128, 128), 0);
  // The cell width is (129 * 256) / 256 = 129, so column 128 still belongs to the first cell.
  // (255, 255) lies in the second cell on both axes, and an even sum of cell indices is black.
  EXPECT_EQ(gray(129, 0), 255);
  EXPECT_EQ(gray(0, 129), 255);
  EXPECT_EQ(gray(255, 255), 0);
}

TEST_F(GeneratorTest, ChessFieldCellWidthNeverDropsBelowOne) {
  runAlone(kOpChessField, {0, 0});  // (1 * 32) / 256 = 0 -> 1
  EXPECT_EQ(gray(0, 0), 0);
  EXPECT_EQ(gray(1, 0), 255);
  EXPECT_EQ(gray(1, 1), 0);
}

TEST_F(GeneratorTest, MandelbrotMatchesSinglePrecisionReference) {
  runAlone(kOpMandelbrot, {164, 22, 164, 13});
  EXPECT_EQ(gray(10, 20), 33);
  EXPECT_EQ(gray(31, 0), 55);
}

TEST_F(GeneratorTest, MandelbrotInsideTheSetIs255) {
  // By the formula in the per-pixel test below, both axes start at 2550 * 0.000125 - 0.777 =
  // -0.458 and span 0.319. These points never escape, so the count runs to its limit of 256 and is
  // stored as 255.
  runAlone(kOpMandelbrot, {255, 255, 255, 255});
  EXPECT_EQ(gray(31, 31), 255);
  EXPECT_EQ(gray(0, 0), 255);
}

// The fractals iterate several pixels at once; every pixel must still count exactly as one pixel
// iterated on its own in single precision. Size 30 leaves a partial group at each row's end.
TEST_F(GeneratorTest, FractalsAgreeWithPlainPerPixelIterationEverywhere) {
  setSize(30);
  add(kOpMandelbrot, {40, 200, 90, 180});
  add(kOpJulia, {120, 60});
  regen();
  // The products are formed in double and narrowed to float once. Doing the arithmetic in float
  // could give a slightly different step and shift counts near the boundary.
  const float dx = static_cast<float>((10 * 200) * 0.000125 / 30);
  const float dy = static_cast<float>((10 * 180) * 0.000125 / 30);
  const float jr = static_cast<float>(-(20 * 120) * 0.000125);
  const float ji = static_cast<float>(-(20 * 60) * 0.000125);
  float ci = static_cast<float>((10 * 90) * 0.000125 - 0.777);
  // ci and cr advance by repeated addition, so their rounding errors build up from pixel to pixel.
  // Computing start + x * dx instead would not reproduce the same coordinates.
  for (int y = 0; y < 30; ++y, ci += dy) {
    float cr = static_cast<float>((10 * 40) * 0.000125 - 0.777);
    for (int x = 0; x < 30; ++x, cr += dx) {
      float zr = cr, zi = ci;
      int count = 0;
      while (!(zr * zr + zi * zi > 16.0f) && count < 256) {
        // The new imaginary part needs the old zr, so it waits in t until zr has been replaced.
        const float t = 2.0f * zr * zi + ci;
        zr = zr * zr - zi * zi + cr;
        zi = t;
        ++count;
      }
      ASSERT_EQ(pixel(1, x, y).b, std::min(count, 255)) << x << "," << y;

      // m starts at 1 so that the loop is entered, and it is measured before z is updated. The
      // step that finds the escape is therefore counted too.
      float m = 1.0f, ur = static_cast<float>(x) / 30.0f, ui = static_cast<float>(y) / 30.0f;
      int k = 120;
      while (m < 4.0f && k > 0) {
        m = ur * ur + ui * ui;
        const float t = 2.0f * ur * ui + ji;
        ur = ur * ur - ui * ui + jr;
        ui = t;
        --k;
      }
      // k counts down from 120, so a point that never escapes ends at 0 and gives 255. The factor
      // is a float widened to double, which decides where the product truncates.
      const int e = static_cast<int>(k * static_cast<double>(0.0083333338f) * 255);
      ASSERT_EQ(pixel(2, x, y).b, std::clamp(255 - e, 0, 255)) << x << "," << y;
    }
  }
}

TEST_F(GeneratorTest, JuliaWithZeroConstantIsWhiteInsideTheUnitDisc) {
  runAlone(kOpJulia, {0, 0});
  EXPECT_EQ(gray(0, 0), 255);
  EXPECT_EQ(gray(20, 20), 255);
  // Squaring starts from 31 / 32 on both axes: the squared length runs 1.88, 3.52, 12.4, and the
  // third value passes 4 with k = 117.
  EXPECT_EQ(gray(31, 31), 7);  // escapes after three steps: 255 - trunc(117 / 120 * 255)
}

TEST_F(GeneratorTest, JuliaMatchesSinglePrecisionReference) {
  runAlone(kOpJulia, {183, 231});
  EXPECT_EQ(gray(20, 25), 11);
  EXPECT_EQ(gray(5, 3), 49);
}

TEST_F(GeneratorTest, ListWithoutIterationsOnlyClearsColour) {
  fillStage(0, {0, 0, 0, 0});
  add(kOpLGradient, {90, 90, 90, 90, 90, 90});
  // The second parameter is the number of iterations. The gradient before it shows that the
  // operation clears the picture even when it plots nothing.
  add(kOpList, {0, 0, 64, 64, 64, 64, 64});
  regen();
  EXPECT_EQ(result(10, 10), (Pixel{0, 0, 0, 0}));
}

TEST_F(GeneratorTest, ListDrawsTheSameFernEveryTime) {
  setSize(128);
  add(kOpList, {0, 64, 64, 64, 64, 64, 64});
  add(kOpList, {1, 64, 64, 64, 64, 64, 64});
  // The generator starts from two different seeds in the two runs. Equal pictures then prove that
  // the operation seeds it anew and does not depend on what was drawn before.
  workspace->random.seed(12345);
  regen();
  // Collects the plotted points as y * 128 + x, so that two pictures can be compared as sets, and
  // checks along the way that blue is either 0 or 255.
  auto whitePixels = [&](int stage) {
    std::set<int> points;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        const Pixel p = pixel(stage, x, y);
        if (p.b == 255) points.insert(y * 128 + x);
        EXPECT_TRUE(p.b == 0 || p.b == 255);
      }
    }
    return points;
  };
  const auto first = whitePixels(1);
  EXPECT_GT(first.size(), 100u);
  EXPECT_FALSE(first.contains(0)) << "row and column 0 are never plotted";
  workspace->random.seed(999);
  regen();
  EXPECT_EQ(whitePixels(1), first) << "seeded with 0 whatever came before";
  EXPECT_NE(whitePixels(2), first) << "type 1 replaces two of the maps";
}

TEST_F(GeneratorTest, CloudsWithOneLayerOrLessAreBlack) {
  for (int layers : {0, 1}) {
    // Drops the commands of the previous round, leaving the empty first one. The gray gradient
    // added next makes black a result of the clouds, not of an untouched stage.
    store.working.commandCount = 1;
    add(kOpLGradient, {200, 200, 200, 200, 200, 200});
    add(kOpClouds, {32, 32, layers});
    regen();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(gray(i, i), 0) << layers;
  }
}

TEST_F(GeneratorTest, CloudsSeedOneActsAsSeed255) {
  setSize(64);
  add(kOpClouds, {10, 1, 64});
  add(kOpClouds, {10, 255, 64});
  // Seed 0 is the control: without a picture that differs, the equality of seeds 1 and 255 would
  // also hold if the seed were ignored.
  add(kOpClouds, {10, 0, 64});
  regen();
  int differsFromSeed0 = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      EXPECT_EQ(pixel(1, x, y), pixel(2, x, y));
      differsFromSeed0 += pixel(1, x, y) != pixel(3, x, y);
    }
  }
  EXPECT_GT(differsFromSeed0, 0);
}

TEST_F(GeneratorTest, CloudsAtOneOctaveFollowTheNoiseTable) {
  // layers 2: one octave, k = 1, f = max(1, 1 * s2 / 2). With scale 0, s2 = 16 and f = 8.
  // Pixel (16, 16) of a 32 texture: u = v = 0 / 8 + 16 + 1 = 17 exactly, so q = N(17, 17) and
  // acc = q * 3 / 2. N(17, 17) is byte 17 * 32 + 17 of the table drawn from seed 5.
  add(kOpClouds, {0, 5, 2});
  regen();
  RandomGenerator reference;
  reference.seed(5);
  int noise = 0;
  // The table is filled in drawing order, so the generator has to be advanced through all 562
  // values; the last one kept is byte 561.
  for (int i = 0; i <= 17 * 32 + 17; ++i) noise = (reference.draw() + 47) & 255;
  EXPECT_EQ(gray(16, 16), std::min(255, noise * 3 / 2));
}

// Clouds as its definition reads, one pixel and one octave at a time with every division in
// place: the table-driven operation must give the same bytes.
int referenceCloud(int x, int y, int s, int scale, int layersParam, const std::vector<uint8_t>& n) {
  const int s2 = 2 * scale + 16;
  const double layers = layersParam;
  const int half = s / 2;
  // Rows are s apart, so an i of s or more runs on into the next row, just as a flat table is
  // read.
  auto at = [&](int i, int j) -> double { return n[static_cast<std::size_t>(j) * s + i]; };
  double acc = 0;
  if (layers > 1) {
    // k doubles from 1 while it is below layers: 64 gives the six octaves 1 to 32, 37 gives the
    // same six.
    for (int k = 1; k < layers; k *= 2) {
      const double f = std::max(1.0, k * s2 / layers);
      // The coordinate is computed in double but split into cell and fraction as a float. Skipping
      // the cast would move some fractions and change bytes.
      const float u = static_cast<float>((x - half) / f + half + k);
      const float v = static_cast<float>((y - half) / f + half + k);
      const int iu = static_cast<int>(u), iv = static_cast<int>(v);
      const double fu = u - iu, fv = v - iv;
      // Both row blends and then their mix are truncated to whole numbers. acc below keeps its
      // fraction until the very end.
      const int t1 = static_cast<int>(at(iu + 1, iv) * fu + at(iu, iv) * (1 - fu));
      const int t2 = static_cast<int>(at(iu + 1, iv + 1) * fu + at(iu, iv + 1) * (1 - fu));
      const int q = static_cast<int>(t1 * (1 - fv) + t2 * fv);
      acc = acc + q * (k + 2) / layers;
    }
  }
  return std::min(255, static_cast<int>(acc));
}

TEST_F(GeneratorTest, CloudsGiveTheBytesOfTheirDefinition) {
  struct Case {
    int size, scale, seed, layers;
  };
  // The cases cover layer counts that are and are not powers of two, both ends of the scale range,
  // and seed 1 with its replacement by 255.
  for (const Case c : {Case{32, 0, 5, 2}, Case{32, 7, 9, 64}, Case{256, 100, 3, 255},
                       Case{256, 255, 1, 37}, Case{64, 13, 200, 9}}) {
    setSize(c.size);
    store.working.commandCount = 1;  // behind the empty first command, as a new texture has it
    add(kOpClouds, {c.scale, c.seed, c.layers});
    regen();
    RandomGenerator random;
    random.seed(c.seed == 1 ? 255 : c.seed);
    // Octave offsets reach past the picture: k is at most 128, so indices can exceed s on both
    // axes. The extra 256 in each direction keeps those reads inside the table.
    std::vector<uint8_t> noise(static_cast<std::size_t>(c.size + 256) * (c.size + 256));
    for (uint8_t& b : noise) b = static_cast<uint8_t>((random.draw() + 47) & 255);
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        ASSERT_EQ(gray(x, y), referenceCloud(x, y, c.size, c.scale, c.layers, noise))
            << "size " << c.size << " layers " << c.layers << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GeneratorTest, LGradientRunsFromColourTwoAtTheTop) {
  runAlone(kOpLGradient, {0, 0, 0, 255, 255, 255});
  EXPECT_EQ(result(0, 0), (Pixel{255, 255, 255, 0}));
  EXPECT_EQ(gray(13, 16), 127);  // 255 * 0.5
  EXPECT_EQ(gray(0, 31), 7);     // 255 * (1 - 31/32) = 7.97
}

TEST_F(GeneratorTest, GeneratorsKeepAlpha) {
  for (int op : std::initializer_list<int>{kOpCells, kOpPlasm, kOpChessField, kOpMandelbrot,
                                           kOpJulia, kOpList, kOpClouds, kOpLGradient}) {
    store.working.commandCount = 2;
    // The operations run directly because regen starts from a zeroed stage 0, where a lost alpha
    // could not be told from a kept one. Both stages hold 123, so copying and leaving alpha both
    // pass.
    fillStage(1, {0, 0, 0, 123});
    fillStage(2, {0, 0, 0, 123});
    for (int j = 1; j <= 7; ++j) store.setRegister(j, 50);
    runOperation(workspace->textures, workspace->random, op);
    EXPECT_EQ(pixel(2, 9, 9).a, 123) << kFactoryOperations[op].name;
  }
}

}  // namespace
}  // namespace wf::test
