/*
 * Checks an undo history that keeps numbered snapshots of the scene tables as files in a folder. A
 * snapshot is taken after each change, and the counter names the one that matches the tables. Undo
 * loads the snapshot before it and redo the one after; at either end both succeed and change
 * nothing. The first snapshot must therefore be taken before any change, or there is no start to
 * return to.
 */
#include "workspace/undo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "test_folder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// The folder is only named here, not created, so a test can put something else in its place before
// the first snapshot.
class UndoTest : public ::testing::Test {
 protected:
  TestFolder temp{"undo"};
  fs::path folder = temp / "undo";
  std::unique_ptr<SceneTables> tables = std::make_unique<SceneTables>();
  UndoHistory history{folder};
  int objects() const { return tables->current().objectCount; }
};

TEST_F(UndoTest, UndoStepsBackToTheStartAndNoFurther) {
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(history.counter(), 1) << "right after start-up Undo does nothing";
  createObject(*tables, kSphere);
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  createObject(*tables, kCube);
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  EXPECT_EQ(objects(), 2);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 1);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 0);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 0);
  EXPECT_EQ(history.counter(), 1);
}

TEST_F(UndoTest, RedoStepsForwardUntilANewChange) {
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  // Snapshots 1 to 4 now hold 0 to 3 objects. Two undos lead to number 2 with one object, and one
  // redo to number 3 with two.
  for (int k = 0; k < 3; ++k) {
    createObject(*tables, kSphere);
    ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  }
  EXPECT_FALSE(history.canRedo());
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 1);
  ASSERT_TRUE(history.canRedo());
  EXPECT_TRUE(history.redo(*tables).ok);
  EXPECT_EQ(objects(), 2);
  createObject(*tables, kCube);  // a new change drops what redo could still reach
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  EXPECT_FALSE(history.canRedo());
  // With nothing left to redo the call still succeeds, and the three objects stay.
  EXPECT_TRUE(history.redo(*tables).ok);
  EXPECT_EQ(objects(), 3);
  EXPECT_TRUE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 2);
}

TEST_F(UndoTest, SelectionStaysInsideTheRestoredScene) {
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  for (int k = 0; k < 4; ++k) {
    createObject(*tables, kSphere);
    ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  }
  tables->current().modifiers[3].count = 5;
  // Modifier 4 is selected on the fourth object, which the undo takes away; the selection must
  // move to the last object left, index 2, and no modifier may stay selected.
  tables->currentModifier = 4;
  EXPECT_TRUE(history.undo(*tables).ok);  // three objects
  EXPECT_EQ(tables->current().currentObject, 2);
  EXPECT_EQ(tables->currentModifier, -1);
}

TEST_F(UndoTest, ResetHistoryStartsAgainAtOne) {
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  createObject(*tables, kSphere);
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  ASSERT_TRUE(history.resetHistory(*tables).ok);
  EXPECT_EQ(history.counter(), 1);
  EXPECT_TRUE(history.undo(*tables).ok);
  // The reset made the state with one object the new start, so undo no longer reaches the empty
  // scene.
  EXPECT_EQ(objects(), 1);
}

TEST_F(UndoTest, TheFolderIsPrivate) {
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask keeps the permission bits only, without the file type: the owner has full access,
  // others none.
  EXPECT_EQ(info.st_mode & 0777, 0700);
  EXPECT_TRUE(fs::exists(folder / "1"));
}

TEST_F(UndoTest, FailuresAreReportedAndChangeNothing) {
  std::ofstream(folder) << "a file where the folder should be";
  EXPECT_FALSE(history.takeSnapshot(*tables).ok);
  EXPECT_EQ(history.counter(), 0);
  // The plain file must go before the history can make its folder there.
  fs::remove(folder);

  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  createObject(*tables, kSphere);
  ASSERT_TRUE(history.takeSnapshot(*tables).ok);
  // The temporary stream closes at the end of the statement, so the cut text is on disk before
  // undo reads it.
  std::ofstream(folder / "1") << "7,";  // a snapshot cut short
  EXPECT_FALSE(history.undo(*tables).ok);
  // The failed read must leave both the tables and the counter as they were; a snapshot that is
  // gone altogether is treated the same below.
  EXPECT_EQ(objects(), 1);
  EXPECT_EQ(history.counter(), 2);
  fs::remove(folder / "1");
  EXPECT_FALSE(history.undo(*tables).ok);
  EXPECT_EQ(objects(), 1);
}

}  // namespace
}  // namespace wf
