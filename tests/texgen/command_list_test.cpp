// The texture editor's list edits: what the list holds afterwards, and that the last stage is
// always the picture a fresh regeneration of that list gives.

#include "texgen/command_list.h"

#include <cstring>

#include "texture_fixture.h"

namespace wf::test {
namespace {

class CommandListTest : public TextureFixture {
 protected:
  // As the editor does it: parameters into the registers, preview, "OK".
  Result append(int operation, std::initializer_list<int> params) {
    int j = 1;
    for (int p : params) store.setRegister(j++, p);
    // The preview comes first because committing keeps the picture it has drawn as the new
    // command's stage.
    previewOperation(workspace->textures, workspace->random, operation);
    return commitCommand(workspace->textures, workspace->random, operation);
  }

  // The operations of commands 1 .. n - 1.
  std::vector<int> operations() const {
    std::vector<int> ops;
    for (int i = 1; i < store.working.commandCount; ++i) {
      ops.push_back(store.currentSlot().commands[i].operation);
    }
    return ops;
  }

  std::vector<uint8_t> lastStage() const {
    const uint8_t* p = store.stage(store.working.commandCount - 1);
    // Four bytes a pixel, copied out so that a later run cannot change the picture being compared.
    return {p, p + 4 * store.working.size * store.working.size};
  }

  // What regenerating the list from scratch gives, the working values left as they were.
  std::vector<uint8_t> regenerated() {
    // Only the working values are put back; the stages keep what the regeneration drew.
    const TextureWorkingValues kept = store.working;
    regen();
    std::vector<uint8_t> picture = lastStage();
    store.working = kept;
    return picture;
  }

  void buildFive() {
    ASSERT_TRUE(append(kOpPlasm, {255, 0, 255, 0}).ok);
    ASSERT_TRUE(append(kOpTwirl, {128, 128, 128, 192, 64}).ok);
    ASSERT_TRUE(append(kOpCells, {166, 233, 166, 233}).ok);
    ASSERT_TRUE(append(kOpInvert, {}).ok);
    // The mixer names stages 2 and 4, on either side of the index 3 that the change and insert
    // tests use.
    ASSERT_TRUE(append(kOpMixer, {2, 4, 128, 128, 0}).ok);
  }
};

TEST_F(CommandListTest, AppendingKeepsThePreviewAndMatchesARegeneration) {
  buildFive();
  // Five commands and entry 0. The shown stage is one past the last command, where the next
  // preview goes.
  EXPECT_EQ(store.working.commandCount, 6);
  EXPECT_EQ(operations(), (std::vector<int>{kOpPlasm, kOpTwirl, kOpCells, kOpInvert, kOpMixer}));
  EXPECT_EQ(store.working.shownStage, 6);
  EXPECT_EQ(store.currentSlot().commands[2].params[2], 128);
  EXPECT_EQ(lastStage(), regenerated());
}

TEST_F(CommandListTest, AGroupHeaderAppendsNothing) {
  buildFive();
  // A group header is accepted without an error, but it is not an operation and the list stays as
  // it was.
  ASSERT_TRUE(append(kOpGroupFilters, {}).ok);
  EXPECT_EQ(store.working.commandCount, 6);
}

TEST_F(CommandListTest, ChangingACommandReplacesItAndRerunsTheOnesBehind) {
  buildFive();
  // The change cuts the working count to 3, so that the preview runs on stage 2 as if command 3
  // were being appended. The listed count stays at 6 because the commands behind are kept for the
  // commit, which runs them again on the new stage.
  beginChange(workspace->textures, workspace->random, 3);
  EXPECT_TRUE(store.changingCommand());
  EXPECT_EQ(store.listedCommandCount(), 6);
  EXPECT_EQ(store.working.commandCount, 3);
  EXPECT_EQ(store.reg(2), 233);  // command 3's own parameters are back on the rows
  ASSERT_TRUE(append(kOpBlur, {4, 0}).ok);
  EXPECT_FALSE(store.changingCommand());
  EXPECT_EQ(store.working.commandCount, 6);
  EXPECT_EQ(operations(), (std::vector<int>{kOpPlasm, kOpTwirl, kOpBlur, kOpInvert, kOpMixer}));
  EXPECT_EQ(lastStage(), regenerated());
}

TEST_F(CommandListTest, ChangingToAGroupHeaderKeepsTheCommand) {
  buildFive();
  const std::vector<uint8_t> before = lastStage();
  beginChange(workspace->textures, workspace->random, 2);
  // Committing a group header ends the change by putting the old command back, and the picture has
  // to be the same byte for byte.
  ASSERT_TRUE(commitCommand(workspace->textures, workspace->random, kOpGroupColor).ok);
  EXPECT_EQ(store.working.commandCount, 6);
  EXPECT_EQ(operations(), (std::vector<int>{kOpPlasm, kOpTwirl, kOpCells, kOpInvert, kOpMixer}));
  EXPECT_EQ(lastStage(), before);
}

TEST_F(CommandListTest, InsertMovesTheCommandsAndTheStagesTheyName) {
  buildFive();
  ASSERT_TRUE(insertCommand(workspace->textures, workspace->random, 3).ok);
  EXPECT_EQ(operations(),
            (std::vector<int>{kOpPlasm, kOpTwirl, kOpEmpty, kOpCells, kOpInvert, kOpMixer}));
  const TextureCommand& mixer = store.currentSlot().commands[6];
  // Stage 2 lies before the inserted command and keeps its number; stage 4 has moved up to 5.
  EXPECT_EQ(mixer.params[0], 2);
  EXPECT_EQ(mixer.params[1], 5);
  EXPECT_EQ(store.working.shownStage, 7);
  EXPECT_EQ(lastStage(), regenerated());
}

TEST_F(CommandListTest, DeleteMovesTheCommandsAndTheStagesTheyName) {
  ASSERT_TRUE(append(kOpPlasm, {255, 0, 255, 0}).ok);
  ASSERT_TRUE(append(kOpInvert, {}).ok);
  ASSERT_TRUE(append(kOpAddSprite, {128, 128, 2, 128, 128}).ok);
  // Stages 1 and 3 lie on either side of the command deleted below, so only the second reference
  // has to drop by one.
  ASSERT_TRUE(append(kOpMixer, {1, 3, 128, 128, 0}).ok);
  deleteCommand(workspace->textures, workspace->random, 2);
  EXPECT_EQ(operations(), (std::vector<int>{kOpPlasm, kOpAddSprite, kOpMixer}));
  EXPECT_EQ(store.currentSlot().commands[2].params[2], 2);  // 2 is not above the deleted 2
  EXPECT_EQ(store.currentSlot().commands[3].params[0], 1);
  EXPECT_EQ(store.currentSlot().commands[3].params[1], 2);
  EXPECT_EQ(lastStage(), regenerated());
}

TEST_F(CommandListTest, AFullListRefusesOneMoreCommand) {
  setSize(1024);
  // The count starts at 1 for entry 0, so the loop ends with the count at its limit.
  for (int i = 1; i < maxCommandCount(1024); ++i) {
    ASSERT_TRUE(append(kOpInvert, {}).ok) << i;
  }
  const int full = store.working.commandCount;
  EXPECT_FALSE(append(kOpInvert, {}).ok);
  EXPECT_FALSE(insertCommand(workspace->textures, workspace->random, 1).ok);
  EXPECT_EQ(store.working.commandCount, full);
  // The refused commands must not have been written into the entry behind the list either.
  EXPECT_EQ(store.currentSlot().commands[full].operation, 0);
}

TEST_F(CommandListTest, ClearLeavesNoCommandAndBlankStages) {
  buildFive();
  clearCommands(workspace->textures);
  EXPECT_EQ(store.working.commandCount, 1);
  EXPECT_EQ(store.working.shownStage, 1);
  EXPECT_EQ(pixel(1, 5, 5), (Pixel{0, 0, 0, 0}));
  // The old command's text has to go as well, not just the count that hides it.
  EXPECT_EQ(store.currentSlot().commands[1].textView(), "");
}

}  // namespace
}  // namespace wf::test
