/*
 * Checks the sample generator's file formats, its log and list texts, its list edits and its
 * waveform picture. The round-trip tests fill the fixture's generator, write it to a string and
 * read that into a second generator, so a match must have come through the bytes. The readers'
 * result is empty when all went well and holds something when the input was short or damaged.
 */
#include "samplegen/sample_files.h"

#include "samplegen/sample_fixture.h"

namespace wf::test {
namespace {

class SampleFilesTest : public SampleFixture {};

TEST_F(SampleFilesTest, WavHeaderHoldsTheEighteenByteFormatChunk) {
  const int16_t frames[3] = {1, -2, 32767};
  const std::string wav = writeWav(frames, 3);
  // The length is given because the literal holds zero bytes, where a plain conversion would stop.
  // The RIFF size 0x2c is 44, the 52 bytes less the first 8, and 0x15888 is 88200 bytes a second:
  // 44100 frames of 2 bytes.
  const std::string expected(
      "RIFF\x2c\0\0\0WAVEfmt \x12\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0"
      "\x02\0\x10\0\0\0data\x06\0\0\0\x01\0\xfe\xff\xff\x7f",
      52);
  EXPECT_EQ(wav, expected);
}

TEST_F(SampleFilesTest, SamplePacksRoundTripAt2884608Bytes) {
  // Chosen before add, which appends to whichever slot is current.
  gen->currentSample = 3;
  add(kSinus, {1, 2, 3});
  add(kEnv, {4, 5, 6, 7});
  gen->currentStage = 1;
  gen->slots[254].count = 9;
  const std::string pack = writeSamplePack(*gen);
  ASSERT_EQ(pack.size(), kSamplePackBytes);
  auto back = std::make_unique<SampleGenerator>();
  EXPECT_TRUE(readSamplePack(*back, pack).empty());
  EXPECT_EQ(back->slots[3].count, 2);
  EXPECT_EQ(back->slots[3].commands[1], slot().commands[1]);
  EXPECT_EQ(back->slots[254].count, 9);
  EXPECT_EQ(back->currentStage, 1);
  // Comparing the rewritten bytes covers the fields that have no check of their own.
  EXPECT_EQ(writeSamplePack(*back), pack);
}

TEST_F(SampleFilesTest, SingleSamplesRoundTripAt11272Bytes) {
  add(kBaseDrum);
  add(kNormalise);
  gen->currentStage = 0;
  const std::string file = writeSingleSample(*gen);
  ASSERT_EQ(file.size(), kSingleSampleBytes);
  auto back = std::make_unique<SampleGenerator>();
  // A single sample lands in the reader's current slot, here 7, whatever slot it was written from.
  back->currentSample = 7;
  EXPECT_TRUE(readSingleSample(*back, file).empty());
  EXPECT_EQ(back->slots[7].count, 2);
  EXPECT_EQ(back->slots[7].commands[1].opcode, kNormalise);
  EXPECT_EQ(back->currentStage, 0);
}

TEST_F(SampleFilesTest, ShortAndDamagedFilesAreReportedAndBounded) {
  add(kSinus, {1, 2, 3});
  std::string file = writeSingleSample(*gen);
  file.replace(file.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));  // count 2^31 - 1
  auto back = std::make_unique<SampleGenerator>();
  EXPECT_FALSE(readSingleSample(*back, file).empty());
  // The count is cut to 255 even though the read reports a problem, so a loop over the commands
  // stays bounded.
  EXPECT_EQ(back->current().count, 255);
  EXPECT_FALSE(readSingleSample(*back, file.substr(0, 100)).empty());
  EXPECT_FALSE(readSamplePack(*back, file).empty());
  // What the refused reads leave behind must still be a list that can run.
  runAllStages(*back);
}

TEST_F(SampleFilesTest, LogAndListTexts) {
  add(kSinus, {440, 255, 0});
  add(kReverse);
  EXPECT_EQ(writeSampleLog(*gen), "Sinus(440,255,0);\nReverse();\n");
  EXPECT_EQ(commandListText(*gen, 1), "01:Reverse()");
}

TEST_F(SampleFilesTest, AddDeleteAndMoveCommands) {
  EXPECT_FALSE(deleteSampleCommand(*gen, 0));
  EXPECT_FALSE(moveSampleCommandUp(*gen, 0));
  EXPECT_FALSE(moveSampleCommandDown(*gen, 0));
  ASSERT_TRUE(addSampleCommand(*gen));
  // A new command starts with zeros, not with the operation's defaults of 440 and 255.
  EXPECT_EQ(commandListText(*gen, 0), "00:Sinus(0,0,0)");
  EXPECT_EQ(gen->currentStage, 0);
  slot().commands[0].opcode = kReverse;
  addSampleCommand(*gen);
  slot().commands[1].opcode = kNormalise;
  // List position 1 is command 0 ("Reverse"): up makes it run one place later.
  EXPECT_TRUE(moveSampleCommandUp(*gen, 1));
  EXPECT_EQ(slot().commands[1].opcode, kReverse);
  EXPECT_EQ(gen->currentStage, 1);
  // The list shows the last command first, so position 0 is now command 1, the Reverse just moved;
  // down takes it back to command 0.
  EXPECT_TRUE(moveSampleCommandDown(*gen, 0));
  EXPECT_EQ(slot().commands[0].opcode, kReverse);
  EXPECT_TRUE(deleteSampleCommand(*gen, 1));  // command 0
  EXPECT_EQ(slot().count, 1);
  EXPECT_EQ(slot().commands[0].opcode, kNormalise);
  for (int k = 0; k < 300; ++k) addSampleCommand(*gen);
  // One command and 300 more would be 301; the adds beyond 255 leave the list as it is.
  EXPECT_EQ(slot().count, 255);
}

TEST_F(SampleFilesTest, WaveformColumnsRiseForPositiveValues) {
  add(kSquare, {1, 128, 0});  // 16383 for the first half second
  runAll();
  const auto pixels = drawWaveform(*gen, 0, 8, 10, 0, 256);
  ASSERT_EQ(pixels.size(), 8u * 20);
  // h = trunc(10 * 16383 / 32768) = 4: rows 10 to 12 are set in every column.
  for (int row = 0; row < 20; ++row) {
    // Index row * 8 + 3 walks down column 3 of the picture, which is 8 wide and twice 10 high.
    EXPECT_EQ(pixels[row * 8 + 3], row >= 10 && row <= 12 ? 0x000000FFu : 0u) << row;
  }
}

}  // namespace
}  // namespace wf::test
