// The texture editor's model without its widgets: what a pick, a slider, a position, a typed key
// and the list's buttons do to the workspace and to undo.

#include "workspace/texture_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "test_folder.h"
#include "texgen/command_list.h"
#include "workspace/edit_session.h"

namespace wf {
namespace {

// Edits go to an edit session, as the editor's go to its document.
class SessionDoor : public TextureEditing::Door {
 public:
  explicit SessionDoor(EditSession& session) : session_(session) {}
  const Workspace& workspace() const override { return session_.workspace(); }
  // The last argument is ignored here; the edit goes to a real session, so undo and the modified
  // state in these tests are the session's own.
  void apply(Changes changes, const std::function<void(Workspace&)>& edit, EditTarget target,
             bool) override {
    session_.apply(changes, edit, target);
  }
  bool editing() const override { return busy; }
  void refuse(const Result& why) override { refusals.push_back(why.message); }

  bool busy = false;  // as while a long list shows its progress
  // Messages of refused edits in the order they came; empty means nothing was refused.
  std::vector<std::string> refusals;

 private:
  EditSession& session_;
};

// Members are built in the order declared, and each needs the one before: the session takes the
// folder's path, the door refers to the session, and the editing model is given the door. Keep
// this order.
class TextureEditingTest : public ::testing::Test {
 protected:
  TestFolder root{"texture-editing"};
  EditSession session{std::make_unique<Workspace>(), root.path()};
  SessionDoor door{session};
  TextureEditing editing{door};

  const TextureStore& store() const { return session.workspace().textures.store; }
  // Adds one command with the operation's current defaults, as a pick followed by OK does.
  void append(int operation) {
    editing.pickOperation(operation);
    editing.pressOk();
  }
};

TEST_F(TextureEditingTest, APickPreviewsTheOperationWithItsDefaultsAndIsNoEdit) {
  int shown = 0;
  editing.shownChanged = [&] { ++shown; };
  editing.pickOperation(kOpPlasm);
  EXPECT_TRUE(editing.operationChosen());
  EXPECT_GT(shown, 0) << "the rows follow";
  const auto& defaults = store().defaults.defaults(kOpPlasm);
  // Registers count from 1 but defaults and values from 0, so parameter j is read from register j
  // + 1.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(store().reg(j + 1), defaults[j]) << j;
    EXPECT_EQ(editing.values()[j], defaults[j]) << j;
  }
  // The preview has already run in the workspace, yet it must leave neither a modified mark nor a
  // step of undo.
  EXPECT_FALSE(session.modified());
  EXPECT_FALSE(session.canUndo());

  editing.pickOperation(kOpGroupFilters);
  EXPECT_FALSE(editing.operationChosen()) << "a group header hides the rows";
  editing.pickOperation(kExecutableOperationCount);
  EXPECT_EQ(editing.operation(), kOpGroupFilters) << "a number past the list is no pick";
}

// Landscapes read their heights from the copy, with or without a view that shows the preview.
TEST_F(TextureEditingTest, APreviewReachesTheTexturesCopyAtOnce) {
  editing.pickOperation(kOpPlasm);
  const TextureCopy& copy = session.workspace().deviceTextures.textures[0];
  // Four bytes a pixel; the cast comes first so the product is computed as size_t.
  const std::size_t bytes = std::size_t(store().working.size) * store().working.size * 4;
  ASSERT_EQ(copy.pixels.size(), bytes);
  const uint8_t* shown = store().stage(store().working.shownStage);
  EXPECT_TRUE(std::equal(copy.pixels.begin(), copy.pixels.end(), shown));
}

TEST_F(TextureEditingTest, ASliderPreviewsWhenDueNotWhileAnEditRunsAndBecomesTheDefault) {
  editing.pickOperation(kOpPlasm);
  // Two moves before a preview: only the later value, 201, may reach the register.
  editing.moveSlider(0, 200);
  editing.moveSlider(0, 201);
  EXPECT_TRUE(editing.previewDue());
  EXPECT_NE(store().reg(1), 201) << "not before the frame's preview";
  door.busy = true;
  editing.previewIfDue();
  EXPECT_TRUE(editing.previewDue()) << "it waits for the running edit";
  door.busy = false;
  editing.previewIfDue();
  EXPECT_FALSE(editing.previewDue());
  EXPECT_EQ(store().reg(1), 201);
  EXPECT_EQ(store().defaults.defaults(kOpPlasm)[0], 201);

  // "+" and "-" change this preview only.
  editing.stepParameter(1, 1);
  // Parameter 1 is register 2. No previewIfDue() is called in between, so a step must reach the
  // register by itself, unlike a slider move.
  EXPECT_EQ(store().reg(2), editing.values()[1]);
  EXPECT_NE(store().defaults.defaults(kOpPlasm)[1], editing.values()[1]);
}

TEST_F(TextureEditingTest, OkTakesTheLastSliderPositionAndAChangeIsOneStepOfUndo) {
  editing.pickOperation(kOpPlasm);
  editing.moveSlider(0, 9);
  editing.pressOk();  // before the frame's preview came
  // The count includes entry 0, so one appended command makes it 2 and stands at index 1.
  ASSERT_EQ(store().working.commandCount, 2);
  EXPECT_EQ(store().currentSlot().commands[1].params[0], 9);
  EXPECT_FALSE(editing.operationChosen()) << "after OK no operation is chosen";
  append(kOpInvert);

  editing.changeCommand(1);
  EXPECT_TRUE(editing.changingCommand());
  EXPECT_EQ(editing.operation(), kOpPlasm);
  EXPECT_EQ(editing.values()[0], 9) << "the rows show the command's values";
  editing.moveSlider(0, 77);
  editing.previewIfDue();
  editing.pressOk();
  EXPECT_FALSE(editing.changingCommand());
  EXPECT_EQ(store().currentSlot().commands[1].params[0], 77);
  // OK replaced command 1 in place: the count stays 3, for entry 0, the Plasm and the Invert.
  EXPECT_EQ(store().working.commandCount, 3);

  // The slider's preview ran between changeCommand() and OK, but must not be a step of its own:
  // one undo goes from 77 straight back to 9.
  session.undo();
  EXPECT_EQ(store().currentSlot().commands[1].params[0], 9) << "the whole change at once";
  EXPECT_EQ(store().working.commandCount, 3);
  session.undo();
  EXPECT_EQ(store().working.commandCount, 2) << "then the Invert appended";
}

TEST_F(TextureEditingTest, TypedKeysKeepTheFontsCharactersAndAFullListRefuses) {
  editing.pickOperation(kOpDrwTxt);
  // Letters become capitals and '#' is dropped without a refusal, which gives "A! B"; the call
  // with true then deletes the last character and leaves "A! ".
  for (char key : {'a', '!', '#', ' ', 'b'}) editing.typeText(key, false);
  editing.typeText(0, true);
  // The text being typed belongs to a command not yet in the list, so it is read from the entry
  // just past the last listed one.
  EXPECT_EQ(store().currentSlot().commands[store().working.commandCount].textView(), "A! ");
  EXPECT_TRUE(door.refusals.empty());

  // Sets the count directly to make the list full without appending that many commands.
  session.frameWorkspace().textures.store.working.commandCount = kCommandEntryCount;
  editing.typeText('c', false);
  ASSERT_EQ(door.refusals.size(), 1u);
  EXPECT_EQ(door.refusals[0], kFullListMessage);
}

TEST_F(TextureEditingTest, OnlyOperationsOfAPointTakeThePositionAndTheTabOrderWraps) {
  editing.pickOperation(kOpInvert);
  editing.setPosition(5, 6, true);
  EXPECT_FALSE(editing.previewDue());
  EXPECT_NE(store().reg(1), 5);

  // Finds the first operation that takes a position; the loop relies on there being one.
  int positioned = 1;
  while (!takesPosition(positioned)) ++positioned;
  editing.pickOperation(positioned);
  editing.setPosition(10, 20, true);
  // A position is in the registers at once, while a slider's value waits there for the preview;
  // only the new picture is still due.
  EXPECT_EQ(store().reg(1), 10);
  EXPECT_EQ(store().reg(2), 20);
  EXPECT_EQ(store().defaults.defaults(positioned)[1], 20);
  EXPECT_TRUE(editing.previewDue()) << "its preview follows within a frame";

  // Stepping on from the last operation goes to 1, not 0, and stepping back from 1 returns to the
  // last.
  editing.pickOperation(kExecutableOperationCount - 1);
  editing.pickNextOperation(false);
  EXPECT_EQ(editing.operation(), 1);
  editing.pickNextOperation(true);
  EXPECT_EQ(editing.operation(), kExecutableOperationCount - 1);
}

TEST_F(TextureEditingTest, AResizeSaysWhenCommandsNoLongerFit) {
  EXPECT_TRUE(editing.resize(32));
  // At size 32 the list can grow past what 1024 allows: with entry 0 counted, these appends make
  // it one entry too long for that size.
  for (int i = 0; i < maxCommandCount(1024); ++i) append(kOpInvert);
  // False is a notice, not a refusal: the new size is taken and the commands stay listed, so going
  // back to 32 makes them all fit again.
  EXPECT_FALSE(editing.resize(1024));
  EXPECT_EQ(store().working.size, 1024);
  // The stage shown, and copied for the device, is the last one made, not one past the store.
  EXPECT_EQ(store().working.shownStage, maxCommandCount(1024));
  EXPECT_EQ(store().listedCommandCount(), maxCommandCount(1024) + 1) << "all are kept";
  EXPECT_TRUE(editing.resize(32));
}

}  // namespace
}  // namespace wf
