/*
 * Checks the text form of a texture in both directions: the writer turns the current slot into
 * header lines, one line per command and a closing "end", and the reader fills the slot and the
 * working values from such text. Most cases go through read(), which empties the command list
 * first, and then look at the stored commands and the diagnostics. Malformed input is expected to
 * leave a usable texture and a report, not to abort.
 */
#include "texgen/texture_script.h"

#include <random>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class ScriptTest : public TextureFixture {
 protected:
  // Commands start at index 1, so a count of 1 means an empty list. Just the count is reset:
  // parameters and texts from earlier use stay in the entries, and tests that prepare commands[1]
  // before reading rely on that.
  ReadResult read(std::string_view text) {
    store.working.commandCount = 1;
    return readTextureScript(store, text);
  }
  const TextureCommand& command(int i) const { return store.currentSlot().commands[i]; }
  int count() const { return store.working.commandCount; }
  // Adds the result of each comparison as 0 or 1; the severity and line of a diagnostic play no
  // part.
  static int warnings(const ReadResult& r, std::string_view message) {
    int n = 0;
    for (const Diagnostic& d : r.diagnostics) n += d.message == message;
    return n;
  }
};

constexpr std::string_view kRock =
    "texture generation log\n"
    "tsize=128;\n"
    "ttype=0;\n"
    "tname=rock;\n"
    "Plasm(255,0,255,0);\n"
    "Blur(1,0);\n"
    "DrwTxt(0,0,14,HELLO);\n"
    "Invert();\n"
    "end\n";

TEST_F(ScriptTest, WritesTheDocumentedNineLines) {
  setSize(128);
  store.currentSlot().setName("rock");
  // Seven values are stored but Plasm writes four, so the 99s must not appear in the text.
  // Likewise the 5 given to Invert vanishes, as it takes no parameters.
  add(kOpPlasm, {255, 0, 255, 0, 99, 99, 99});
  add(kOpBlur, {1, 0});
  add(kOpDrwTxt, {0, 0, 14}, "HELLO");
  add(kOpInvert, {5});
  EXPECT_EQ(writeTextureScript(store), kRock);
}

TEST_F(ScriptTest, ReadsBackEverythingItWrote) {
  const ReadResult r = read(kRock);
  EXPECT_TRUE(r.diagnostics.empty());
  // The last character of kRock is the newline after "end", so the reported position is that
  // newline's index.
  EXPECT_EQ(r.end, kRock.size() - 1) << "stops behind \"end\"";
  EXPECT_EQ(store.working.size, 128);
  EXPECT_EQ(store.currentSlot().size, 128);
  EXPECT_EQ(store.currentSlot().nameView(), "rock");
  // Four commands plus the unused entry 0.
  ASSERT_EQ(count(), 5);
  EXPECT_EQ(command(1).operation, kOpPlasm);
  EXPECT_EQ(command(1).params[2], 255);
  EXPECT_EQ(command(3).textView(), "HELLO");
  EXPECT_EQ(command(4).operation, kOpInvert);
  EXPECT_EQ(writeTextureScript(store), kRock);
}

TEST_F(ScriptTest, EmptyTextureRoundTrips) {
  const std::string text = writeTextureScript(store);
  EXPECT_EQ(text, "texture generation log\ntsize=32;\nttype=0;\ntname=;\nend\n");
  EXPECT_TRUE(read(text).diagnostics.empty());
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(store.currentSlot().nameView(), "");
}

// "Map2dPShift2" begins with "Map2dPShift", and "ClearRGB" and "ClearAlfa" begin with "Clear".
// Matching a name without its opening bracket could pick the shorter operation, so each pair
// appears here with the longer name first or between.
TEST_F(ScriptTest, NamesNeedTheirBracketSoLongerNamesAreNotShadowed) {
  read(
      "tsize=32;\nttype=1;\ntname=x;\nMap2dPShift2(1,2,3,4,5);\nClearRGB();\nClear();\n"
      "ClearAlfa();\nMap2dPShift(7,8,9);\nend\n");
  ASSERT_EQ(count(), 6);
  EXPECT_EQ(command(1).operation, kOpMap2dPShift2);
  EXPECT_EQ(command(1).params[4], 5);
  EXPECT_EQ(command(2).operation, kOpClearRGB);
  EXPECT_EQ(command(3).operation, kOpClear);
  EXPECT_EQ(command(4).operation, kOpClearAlfa);
  EXPECT_EQ(command(5).operation, kOpMap2dPShift);
  EXPECT_EQ(store.currentSlot().kind, kKindRenderTarget);
}

// Reading does not clamp, unlike setRegister, which would turn 300 into 255 and -5 into 0. A
// script with such values is therefore written back unchanged.
TEST_F(ScriptTest, ParametersOutsideTheByteRangeAreKeptAsWritten) {
  read("tsize=32;\nttype=0;\ntname=;\nBlur(300,-5);\nend\n");
  EXPECT_EQ(command(1).params[0], 300);
  EXPECT_EQ(command(1).params[1], -5);
  EXPECT_NE(writeTextureScript(store).find("Blur(300,-5);"), std::string::npos);
}

// After the three numbers the rest up to the bracket is text: in "10,20,14,A,B" the third comma
// separates and the fourth belongs to "A,B". An empty text is valid, and the 36 characters of the
// last line are cut to 31.
TEST_F(ScriptTest, DrwTxtTextsMayHoldCommasAndShorterTextsReplaceLongerOnes) {
  store.currentSlot().commands[1].setText("PREVIOUS LONG TEXT");
  read(
      "tsize=32;\nttype=0;\ntname=;\nDrwTxt(10,20,14,A,B);\nDrwTxt(1,2,3,);\n"
      "DrwTxt(0,0,0,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789);\nend\n");
  ASSERT_EQ(count(), 4);
  EXPECT_EQ(command(1).params[0], 10);
  EXPECT_EQ(command(1).params[1], 20);
  EXPECT_EQ(command(1).params[2], 14);
  EXPECT_EQ(command(1).textView(), "A,B");
  EXPECT_EQ(command(2).textView(), "");
  EXPECT_EQ(command(3).textView(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
}

// Blur takes two parameters, so 8 and 9 replace 1 and 2 while 3 to 7 survive from the entry's
// earlier use.
TEST_F(ScriptTest, ParametersBeyondTheOperationsCountAreNotTouched) {
  store.currentSlot().commands[1].params = {1, 2, 3, 4, 5, 6, 7};
  read("tsize=32;\nttype=0;\ntname=;\nBlur(8,9);\nend\n");
  EXPECT_EQ(command(1).params, (std::array<int32_t, 7>{8, 9, 3, 4, 5, 6, 7}));
}

TEST_F(ScriptTest, NamesAreCutAt99AndEndAtTheFirstSemicolon) {
  const std::string longName(120, 'q');
  read("tsize=32;\nttype=0;\ntname=" + longName + ";\nend\n");
  EXPECT_EQ(store.currentSlot().nameView(), std::string(99, 'q'));

  store.currentSlot().setName("a;b");
  const std::string written = writeTextureScript(store);
  EXPECT_NE(written.find("tname=a;b;\n"), std::string::npos) << "written as it stands";
  const ReadResult r = read(written);
  EXPECT_EQ(store.currentSlot().nameView(), "a");
  EXPECT_EQ(warnings(r, "unknown command"), 1) << "the rest of the name line is taken as a command";
}

TEST_F(ScriptTest, UnknownLinesAreReportedWithTheirLineAndSkipped) {
  const ReadResult r = read("tsize=32;\nttype=0;\ntname=;\nBogus(1);\nInvert();\nend\n");
  ASSERT_EQ(r.diagnostics.size(), 1u);
  EXPECT_EQ(r.diagnostics[0].message, "unknown command");
  EXPECT_EQ(r.diagnostics[0].line, 4);
  EXPECT_EQ(r.diagnostics[0].severity, Diagnostic::Severity::kWarning);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(command(1).operation, kOpInvert);
}

// Invert and Blur are valid commands, yet neither is stored when a carriage return stands before
// the newline. Command lines need bare newlines to be recognised.
TEST_F(ScriptTest, CarriageReturnLinesAreAllUnknown) {
  const ReadResult r = read(
      "texture generation log\r\ntsize=32;\r\nttype=0;\r\ntname=;\r\nInvert();\r\nBlur(1,0);\r\n"
      "end\r\n");
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(warnings(r, "unknown command"), 3);
  EXPECT_TRUE(hasProblem(r.diagnostics)) << "\"end\" is never found either";
}

// A size need not be a power of two: 100 passes without a diagnostic. Beyond the range the nearest
// limit is used and reported, so 5000 becomes 1024 and -3 becomes 1. The fourteen digit value does
// not fit in 32 bits and must still end at 1024 instead of wrapping.
TEST_F(ScriptTest, OddSizesAreKeptAndAbsurdOnesClamped) {
  EXPECT_TRUE(read("tsize=100;\nttype=0;\ntname=;\nend\n").diagnostics.empty());
  EXPECT_EQ(store.working.size, 100);
  // Naming std::pair in the first element fixes the list's type; the other braces alone could not
  // be deduced.
  for (const auto& [text, size] :
       {std::pair{"tsize=5000;", 1024}, {"tsize=-3;", 1}, {"tsize=99999999999999;", 1024}}) {
    const ReadResult r = read(std::string(text) + "\nttype=0;\ntname=;\nend\n");
    EXPECT_TRUE(hasProblem(r.diagnostics)) << text;
    EXPECT_EQ(store.working.size, size) << text;
  }
}

TEST_F(ScriptTest, KindsOutsideTheThreeAreReported) {
  const ReadResult r = read("tsize=32;\nttype=9;\ntname=;\nend\n");
  EXPECT_TRUE(hasProblem(r.diagnostics));
  EXPECT_EQ(store.currentSlot().kind, kKindNormal);
}

TEST_F(ScriptTest, CommandsBeyondWhatTheSizeHoldsAreDropped) {
  std::string text = "tsize=1024;\nttype=0;\ntname=big;\n";
  for (int i = 0; i < 30; ++i) text += "Invert();\n";
  const ReadResult r = read(text + "end\n");
  // The count includes entry 0, so 20 of the 30 Inverts are kept. This is the limit for size 1024,
  // which the reader knows because tsize comes before the commands.
  EXPECT_EQ(count(), 21);
  EXPECT_TRUE(hasProblem(r.diagnostics));

  text = "tsize=32;\nttype=0;\ntname=long;\n";
  for (int i = 0; i < 300; ++i) text += "Blur(1,2);\n";
  read(text + "end\n");
  // At size 32 memory is no obstacle and the number of command entries sets the limit.
  EXPECT_EQ(count(), kCommandEntryCount);
}

TEST_F(ScriptTest, TruncatedScriptsKeepWhatWasReadAndSayWhy) {
  // The cuts fall inside the numbers, inside a text, before the closing semicolon and before
  // "end". The complete Invert ahead of each must survive.
  const std::string_view cuts[] = {
      "tsize=32;\nttype=0;\ntname=cut;\nInvert();\nBlur(4,",
      "tsize=32;\nttype=0;\ntname=cut;\nInvert();\nDrwTxt(1,2,3,AB",
      "tsize=32;\nttype=0;\ntname=cut;\nInvert();\nBlur(1,2)",
      "tsize=32;\nttype=0;\ntname=cut;\nInvert();\n",
  };
  for (std::string_view text : cuts) {
    const ReadResult r = read(text);
    EXPECT_TRUE(hasProblem(r.diagnostics)) << text;
    EXPECT_EQ(command(1).operation, kOpInvert) << text;
    EXPECT_EQ(store.currentSlot().nameView(), "cut");
  }
  for (std::string_view text : {"tsize=32;", "tsize=32;ttype=1;", "tsize=32;ttype=1;tname=abc"}) {
    EXPECT_TRUE(hasProblem(read(text).diagnostics)) << text;
  }
}

// The marker is "tsize=", not the title line, which other tests leave out. Without it the reader
// gives one problem and touches neither size nor commands, even though a well-formed Plasm line
// follows.
TEST_F(ScriptTest, TextWithoutSizeMarkerIsNotAScript) {
  store.working.size = 64;
  const ReadResult r = read("hello world\nPlasm(1,2,3,4);\n");
  ASSERT_EQ(r.diagnostics.size(), 1u);
  EXPECT_TRUE(hasProblem(r.diagnostics));
  EXPECT_EQ(store.working.size, 64);
  EXPECT_EQ(count(), 1);
}

TEST_F(ScriptTest, StartsAtTheGivenPosition) {
  const std::string text = "tsize=64;ttype=0;tname=first;\nend\n" + std::string(kRock);
  store.working.commandCount = 1;
  const ReadResult first = readTextureScript(store, text, 0);
  EXPECT_EQ(store.currentSlot().nameView(), "first");
  store.working.commandCount = 1;
  // Continuing from the end of the first script lets several scripts lie in one text: the reader
  // passes over the title line to the next size marker. The count is reset by hand, because read()
  // has no start position.
  readTextureScript(store, text, first.end);
  EXPECT_EQ(store.currentSlot().nameView(), "rock");
  EXPECT_EQ(count(), 5);
}

// The fixed seed gives the same texts in each run. Characters are drawn singly from script
// fragments, which makes near misses of the syntax likely, and \xff is negative where char is
// signed.
TEST_F(ScriptTest, ArbitraryBytesNeverReadOutsideTheText) {
  std::mt19937 rng(7);
  const std::string alphabet = "tsize=ttype=tname=;(),0123456789-\n DrwTxtPlasmBlurend\x01\xff";
  for (int round = 0; round < 3000; ++round) {
    std::string text(rng() % 200, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    // Odd rounds get a valid header, since random text would rarely pass the size marker and reach
    // the command parsing.
    if (round % 2) text = "tsize=32;ttype=0;tname=;" + text;
    read(text);
    EXPECT_GE(count(), 1);
    EXPECT_LE(count(), kCommandEntryCount);
    EXPECT_GE(store.working.size, 1);
    EXPECT_LE(store.working.size, kMaxTextureSize);
    writeTextureScript(store);
  }
}

}  // namespace
}  // namespace wf::test
