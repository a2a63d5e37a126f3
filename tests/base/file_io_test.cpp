#include "base/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_folder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  TestFolder dir{"file-io"};
};

TEST_F(FileIoTest, SavedBytesReadBackExactly) {
  const std::string bytes("line\n\0binary\xff", 13);
  ASSERT_TRUE(writeFileAtomically(dir / "a.wtx", bytes).ok);
  const FileContents read = readWholeFile(dir / "a.wtx");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, bytes);
}

TEST_F(FileIoTest, FailedSaveKeepsThePreviousFileAndLeavesNoTemporary) {
  ASSERT_TRUE(writeFileAtomically(dir / "keep.wtx", "old").ok);
  const FileResult failed = writeFileAtomically(dir / "missing-folder" / "x.wtx", "new");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("cannot create"), std::string::npos);
  // Renaming over a folder fails after the temporary was written: it must be cleaned up.
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(writeFileAtomically(dir / "folder", "new").ok);
  EXPECT_EQ(readWholeFile(dir / "keep.wtx").bytes, "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(FileIoTest, MissingFilesAndFoldersAreReported) {
  const FileContents missing = readWholeFile(dir / "nope.wtx");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos);
  EXPECT_FALSE(readWholeFile(dir.path()).ok);
}

}  // namespace
}  // namespace wf
