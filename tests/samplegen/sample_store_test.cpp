/*
 * Checks the operation table, the wave tables, the executor's rules and the conversions to 16-bit
 * samples. The executor tests build a list, run it and compare stages: a command reads the stage
 * before it, and the first one reads silence. They also cover the limits on stage references, on
 * the length and on the store. The tables and conversions need no command list and are tested
 * without the fixture.
 */
#include "samplegen/sample_fixture.h"

namespace wf::test {
namespace {

TEST(SampleOperations, TableHoldsNamesLabelsDefaultsAndMaxima) {
  ASSERT_EQ(kSampleOperations.size(), 40u);
  EXPECT_EQ(kSampleOperations[0].name, "Sinus");
  EXPECT_EQ(kSampleOperations[0].labels[0], "частота");
  EXPECT_EQ(kSampleOperations[7].labels[6], "режим смешивания");
  EXPECT_EQ(kSampleOperations[7].maxima[4], 8192);
  EXPECT_EQ(kSampleOperations[16].defaults, (std::array<int, 7>{1, 22, 22, 0, 0, 0, 0}));
  EXPECT_EQ(kSampleOperations[39].name, "vox_LP_Filter2");
  EXPECT_EQ(kSampleOperations[36].labels[0].substr(0, 2), "\xd1\x81") << "a Cyrillic s";
  EXPECT_EQ(kSampleOperations[36].labels[0].substr(2), "utoff");
  EXPECT_EQ(kSampleOperations[12].paramCount, 0);
}

TEST(WaveTables, ShapesAndTheNoiseOfSeedZero) {
  SampleGenerator gen;
  const WaveTables& t = waveTables();
  EXPECT_EQ(t.square[0], 32767);
  EXPECT_EQ(t.square[32768], -32767);
  EXPECT_EQ(t.triangle[0], -32767);
  EXPECT_EQ(t.triangle[32767], 32767);
  // One below the 16-bit range, so the table's entries have to be wider than the samples made from
  // them.
  EXPECT_EQ(t.triangle[65535], -32769);
  EXPECT_EQ(t.saw[65535], -32768);
  EXPECT_EQ(t.softSaw[0], 32767);
  EXPECT_EQ(
      t.softSaw[65535],
      std::min(static_cast<int>(32767 * std::cos(65535 * 0.00004791259765625001)), 32767 - 65535));
  EXPECT_EQ(t.noise[0], 38 * 2 - 32768);  // the first draw from seed 0 is 38
}

class SampleExecutorTest : public SampleFixture {};

TEST_F(SampleExecutorTest, AnEmptySampleRunsNothing) {
  runAll();
  EXPECT_EQ(gen->currentStage, -1);
  // Stage -1 stands for the input of the first command and reads as silence.
  EXPECT_EQ(at(-1, 100), 0);
}

TEST_F(SampleExecutorTest, TheFirstCommandReadsSilence) {
  add(kReverse);
  add(kSinus, {440, 255, 0});
  runAll();
  EXPECT_EQ(peak(0), 0);
  EXPECT_GT(peak(1), 0);
}

TEST_F(SampleExecutorTest, StageReferencesStopAtTheSecondToLastCommand) {
  add(kSquare, {100, 255, 0});
  add(kSampleMixer, {200, 200, 256 - 1, 0, 0, 0, 0});  // stage 200 -> stage N - 2 = 0
  runAll();
  EXPECT_EQ(out(10), (255 * at(0, 10)) / 256);
  // With a count of 1 the highest stage that may be named is 1 - 2 = -1.
  slot().count = 1;
  slot().commands[0] = {kSampleMixer, {5, 5, 255, 255, 0, 0, 0}};
  runAll();
  EXPECT_EQ(peak(0), 0) << "with one command the stages are stage -1: silence";
}

TEST_F(SampleExecutorTest, SetSizeChangesTheLengthForLaterStages) {
  add(kSetSize, {0});
  add(kSinus, {440, 255, 0});
  runAll();
  // A length of 0 has to pass through the later Sinus as well.
  EXPECT_EQ(slot().length, 0);
  slot().commands[0].params[0] = 100;
  runAll();
  // Each unit of SetSize is 4410 frames, a tenth of a second.
  EXPECT_EQ(slot().length, 441'000);
  EXPECT_NE(at(1, 440'999), 0);
}

TEST_F(SampleExecutorTest, StagesPastTheStoreAreNotRunAndAreReported) {
  add(kSetSize, {100});
  // The list has 41 commands of 441000 frames each. Stages 0 to 28 fit, 12789000 frames in all,
  // which leaves 29 to 40, the 12 expected below.
  for (int k = 0; k < 40; ++k) add(kSinus, {440, 255, 0});
  runAll();
  EXPECT_TRUE(gen->stageFits(28));
  EXPECT_FALSE(gen->stageFits(29));
  ASSERT_EQ(gen->stagesNotRun.size(), 12u);
  EXPECT_EQ(stageWarnings(*gen).front().message,
            "stage 29 of 441000 frames does not fit the stage store; it is not run");
  gen->currentStage = 40;
  EXPECT_EQ(gen->stage(40)[5], 0) << "a stage past the store reads as silence";
}

TEST_F(SampleExecutorTest, SetOperationResetsTheParametersToTheDefaults) {
  add(kEnv, {9, 9, 9, 9});
  gen->currentStage = 0;
  setSampleOperation(*gen, kSinus);
  EXPECT_EQ(slot().commands[0].opcode, kSinus);
  // All seven entries are replaced, so the old 9 in the fourth, which Sinus has no default for,
  // becomes 0.
  EXPECT_EQ(slot().commands[0].params, (std::array<int32_t, 7>{440, 255, 0, 0, 0, 0, 0}));
}

TEST_F(SampleExecutorTest, ParametersFromFilesAreKeptInRange) {
  add(kSampleMixer, {-7, 100000, 255, 255, -1, 99999, 0});
  add(kSinus, {-5, 9999, 0});
  // The limits are applied to the values as they are used; the command itself is not rewritten.
  runAll();  // no read before the store, no crash
  EXPECT_EQ(slot().commands[0].params[0], -7) << "the stored values stay";
}

TEST(SampleConversions, ClampFoldStore) {
  EXPECT_EQ(clampedSample(40000), 32767);
  EXPECT_EQ(clampedSample(-40000), -32767);
  // The lower limit is -32767, not -32768, and fractions are cut towards zero.
  EXPECT_EQ(clampedSample(-32767.9), -32767);
  EXPECT_EQ(clampedSample(std::nan("")), 0);
  // Folding reflects at 32767 on either side: 65534 - 32768 = 32766, and -65534 + 32770 = -32764.
  EXPECT_EQ(foldedValue(32768), 32766);
  EXPECT_EQ(foldedValue(-32770), -32764);
  // Storing wraps modulo 65536, and a value too large for an integer gives 0, as a plain cast of
  // it would be undefined.
  EXPECT_EQ(storedSample(32768), -32768);
  EXPECT_EQ(storedSample(1e300), 0);
}

}  // namespace
}  // namespace wf::test
