#include "base/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  fs::path dir =
      fs::temp_directory_path() /
      ("wf-file-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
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
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(FileIoTest, MissingFilesAndFoldersAreReported) {
  const FileContents missing = readWholeFile(dir / "nope.wtx");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos);
  EXPECT_FALSE(readWholeFile(dir).ok);
}

}  // namespace
}  // namespace wf
