// Expected values worked out from the operations' definitions.

#include <cmath>

#include "samplegen/sample_fixture.h"
#include "samplegen/sample_run.h"

namespace wf::test {
namespace {

// source() makes the square command 0, so the operation under test is command 1, at(0, n) is its
// input and out(n) its output.
class SampleOperationTest : public SampleFixture {
 protected:
  // A source stage with known content: a square wave of the given amplitude.
  void source(int amplitude = 255) { add(kSquare, {100, amplitude, 0}); }
};

TEST_F(SampleOperationTest, SinusPeaksAt32639WithThePlayersConstant) {
  add(kSinus, {440, 255, 0});
  runAll();
  EXPECT_EQ(peak(0), 32639);
  // The factor is 6.28 / 44100, so pi counts as 3.14 here too; a more exact pi would give other
  // samples.
  EXPECT_EQ(out(1),
            static_cast<int16_t>(std::sin(440 * 0.00014240362811791384) * (255 * 32767) / 256));
  // The phase counts in 256ths of a turn: 64 * 360 / 256 = 90.
  slot().commands[0].params[2] = 64;  // a quarter turn: d = 90 degrees of 3.14/180
  runAll();
  EXPECT_EQ(out(0),
            static_cast<int16_t>(std::sin(90 * 0.017444444444444446) * (255 * 32767) / 256));
}

TEST_F(SampleOperationTest, SquareAlternatesBetweenTruncatedPeaks) {
  // 441 Hz at 44100 frames a second is a period of 100 frames, so frame 60 lies in the negative
  // half.
  add(kSquare, {441, 255, 0});
  runAll();
  EXPECT_EQ(out(0), 32639);
  EXPECT_EQ(out(60), -32639);  // i = trunc(60 * 441 * 65536 / 44100) = 39321, past half the table
}

TEST_F(SampleOperationTest, ShiftAndRollMoveByPercent) {
  source();
  add(kShift, {50});
  runAll();
  // 50 is the neutral shift; the first frame, one inside and the last are compared.
  for (int n : {0, 99, 44'099}) EXPECT_EQ(out(n), at(0, n));
  slot().commands[1].params[0] = 0;
  runAll();
  EXPECT_EQ(peak(1), 0) << "shifted by the whole length";
  // The braces set the six parameters not listed to zero, so nothing of the shift remains.
  slot().commands[1] = {kSampleRoll, {100}};
  runAll();
  for (int n : {0, 123, 44'099}) EXPECT_EQ(out(n), at(0, n));
  slot().commands[1].params[0] = 75;  // delta = (25 * 44100 / 100) * 2 = 22050
  runAll();
  EXPECT_EQ(out(0), at(0, 22'050));
  // Frame 30000 would read frame 52050, past the end, and wraps to 7950.
  EXPECT_EQ(out(30'000), at(0, 30'000 + 22'050 - 44'100));
}

TEST_F(SampleOperationTest, ReverbEchoesFromItsDelayOn) {
  source();
  add(kReverb, {10'000, 255, 255});
  runAll();
  for (int n : {0, 5000, 9999}) EXPECT_EQ(out(n), at(0, n));
  // Frame 10,000 + n gets P[n] * g / 64 with g = min(trunc(255 n / 16384), 255), folded.
  const int n = 20'000;
  const int g = std::min(255 * n / 16384, 255);
  // The echo is taken from out(n), the reverb's own output, and not from its input; that is how
  // one echo feeds the next.
  const double echo = out(n) * g / 64.0 + at(0, n + 10'000);
  EXPECT_EQ(out(n + 10'000), static_cast<int16_t>(static_cast<int>(foldedReal(echo))));
}

TEST_F(SampleOperationTest, EqOfZeroGainsIsSilent) {
  source();
  add(kEq, {0, 0, 0, 0, 0, 0});
  runAll();
  EXPECT_EQ(peak(1), 0);
}

TEST_F(SampleOperationTest, NormaliseBringsThePeakTo32765) {
  add(kSquare, {100, 125, 0});  // peak (125 * 32767) / 256 = 15999
  add(kNormalise);
  runAll();
  EXPECT_EQ(peak(0), 15999);
  EXPECT_EQ(peak(1), 32765);
  // Reverse as the first command reads silence, so Normalise meets a peak of 0, for which no scale
  // factor exists.
  slot().commands[0] = {kReverse};
  runAll();
  EXPECT_EQ(peak(1), 0) << "silence stays silent";
}

TEST_F(SampleOperationTest, DistorterWithCentreOnItsLevelIsTheIdentity) {
  add(kSinus, {300, 200, 0});
  add(kDistorter, {128, 255, 128});
  runAll();
  for (int n = 0; n < 2000; n += 7) EXPECT_NEAR(out(n), at(0, n), 1) << n;
}

TEST_F(SampleOperationTest, MixerModesClampWrapOrKeep) {
  source();
  // The parameters are two stages, two gains, two offsets and the mode. Both sources are stage 0,
  // so the sum is 255 * 32639 * 2 / 256 = 65023, well past 16 bits.
  add(kSampleMixer, {0, 0, 255, 255, 0, 0, 0});
  runAll();
  EXPECT_EQ(out(0), 32767) << "mode 0 clamps";
  slot().commands[1].params[6] = 1;
  runAll();
  // 65023 wraps to 65023 - 65536 = -513.
  EXPECT_EQ(out(0), static_cast<int16_t>((255 * 32639 * 2) / 256)) << "mode 1 wraps";
  slot().commands[1].params[6] = 9;
  // A marker written straight into the stage shows that the run left it alone.
  gen->writableStage(1)[0] = 1234;
  runAll();
  EXPECT_EQ(out(0), 1234) << "other modes keep the stage";
  slot().commands[1] = {kSampleMixer, {0, 0, 255, 0, 30, 0, 0}};
  runAll();
  EXPECT_EQ(out(0), (255 * at(0, 30)) / 256) << "offsets start later in the source";
}

TEST_F(SampleOperationTest, EnvelopeRampsBetweenItsPoints) {
  add(kSquare, {100, 128, 0});  // 16383
  add(kEnv, {0, 64, 100, 64});  // gain 4 * 64 / 256 = 1 throughout
  runAll();
  EXPECT_EQ(out(5), at(0, 5));
  // The points are pairs of a position in percent and a gain, so the ramp now starts at 50 percent
  // of 44100 frames, frame 22050.
  slot().commands[1].params = {50, 0, 100, 64};
  runAll();
  EXPECT_EQ(out(100), at(0, 100)) << "frames before the start keep the copy";
  EXPECT_EQ(out(22'050), 0) << "gain 0 at the start point";
}

TEST_F(SampleOperationTest, VRollFoldsAtFullScale) {
  add(kSquare, {100, 255, 0});
  add(kVRoll, {255});  // + 128 * 512 = 65536
  runAll();
  // The sum is 98175; folding reflects it at full scale, where clamping would leave 32767.
  EXPECT_EQ(out(0), static_cast<int16_t>(foldedValue(32639 + 65536)));
}

TEST_F(SampleOperationTest, InvertAndReverse) {
  source();
  add(kSampleInvert);
  add(kReverse);
  runAll();
  EXPECT_EQ(at(1, 7), -at(0, 7));
  // Reverse reads the inverted stage, not the source, and its first frame is the last of 44100.
  EXPECT_EQ(at(2, 0), at(1, 44'099));
}

TEST_F(SampleOperationTest, CompressKeepsFullScaleAndLiftsQuietParts) {
  add(kSquare, {100, 255, 0});
  add(kCompress, {255});  // c = 1: unchanged
  runAll();
  EXPECT_EQ(out(0), 32639);
  slot().commands[1].params[0] = 0;  // c = 0: x * 4 * (32768 - |x|) / 32678
  runAll();
  // The sample is 129 below 32768, so the factor is only about 0.0158 and 32639 drops to 515. Near
  // silence the same formula multiplies by about 4.
  EXPECT_EQ(out(0),
            static_cast<int16_t>(32639.0 * (0 + 1 * 4 * (32768 - 32639) * 0.00003060162800660995)));
}

TEST_F(SampleOperationTest, FiltersStayInRangeAndDoNotTouchSilence) {
  for (int op :
       {kLsFilter, kHsFilter, kResonator, kSlewCompressor, kFmOperator, kHpFilter, kLpFilter,
        kLpFilter2, kEasyLoop, kPluck, kEq, kFlanger, kVibrato, kResample, kMorf, kCompress2}) {
    slot().count = 0;
    add(kSinus, {330, 255, 0});
    add(op, {});
    // setSampleOperation works on the command at currentStage, so 1 picks the operation under test
    // and loads its default parameters over whatever the entry held.
    gen->currentStage = 1;
    setSampleOperation(*gen, op);
    runAll();
    if (op != kFmOperator) {
      EXPECT_GT(peak(1), 0) << kSampleOperations[op].name;
    }
    // The second run keeps the same parameters but feeds silence, from which the operations not
    // excluded below must make no sound of their own.
    slot().commands[0] = {kReverse};  // silence in
    runAll();
    if (op != kFmOperator && op != kResonator && op != kLpFilter && op != kLpFilter2) {
      EXPECT_EQ(peak(1), 0) << kSampleOperations[op].name;
    }
  }
}

TEST_F(SampleOperationTest, HighPassRemovesAConstant) {
  add(kSquare, {1, 100, 0});  // a constant 12799 for the first half second
  add(kHpFilter, {20, 0});    // 2,000 Hz
  runAll();
  // The constant is far from both of its edges here, beyond the reach of the 257 taps, so what is
  // left is only what the taps fail to cancel.
  EXPECT_LT(std::abs(out(10'000)), 200);
}

TEST_F(SampleOperationTest, HighPassGivesTheSamplesOfItsDefinitionAtEveryLength) {
  // The 257 taps summed in order, one frame at a time, taps outside the stage left out.
  for (int length : {7, 200, 257, 300, 4413}) {
    slot().count = 0;
    slot().length = length;
    add(kNoise, {1760, 255});
    add(kHpFilter, {3, 55});
    runAll();
    const int f = 55 + 100 * 3;
    double h[257];
    for (int t = 0; t < 257; ++t) {
      // The centre tap needs its own case because the sine formula divides by t - 129.
      h[t] = t == 129 ? 1 - f * 0.000045351473922902495
                      : -std::sin((t - 129) * f * kSampleTwoPi) / ((t - 129) * 3.141592653589793);
    }
    for (int n = 0; n < length; ++n) {
      double sum = 0;
      for (int t = 0; t <= 256; ++t) {
        // The taps are centred on 129 but placed from 128, so the centre tap meets frame n + 1:
        // the output runs one frame ahead of the input. Evening out the two numbers would change
        // every sample.
        const int k = n + t - 128;
        if (k >= 0 && k < length) sum += h[t] * at(0, k);
      }
      ASSERT_EQ(out(n), clampedSample(sum)) << "length " << length << ", frame " << n;
    }
  }
}

TEST_F(SampleOperationTest, EveryOperationRunsAtTheExtremes) {
  for (int op = 0; op < kSampleOperationCount; ++op) {
    for (bool high : {false, true}) {
      slot().count = 0;
      // Set anew in each round because a SetSize command changes the slot's length.
      slot().length = 4410;
      add(kNoise, {1760, 255});
      SampleCommand& c = slot().commands[slot().count++];
      c.opcode = op;
      for (int j = 0; j < kSampleParams; ++j)
        c.params[j] = high ? kSampleOperations[op].maxima[j] : 0;
      // No value is expected; the test asks that each operation gets through with all parameters
      // at zero and all at their maxima.
      runAll();
    }
  }
}

}  // namespace
}  // namespace wf::test
