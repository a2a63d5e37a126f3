/*
 * Checks that a save puts a whole file in place or leaves the old one as it was, and that reading
 * gives back the exact bytes or a reason. Each test works in the fixture's own folder and saves,
 * spoils or replaces something there. What the folder then holds is the evidence: counting its
 * entries shows a temporary file left behind, and file modes show whether a link, device or pipe
 * survived. The killed saves run in a forked child, so that the test process outlives them.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_folder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  TestFolder dir{"file-io"};

  // A save of `file` killed in the middle of writing its temporary file (by the file size limit);
  // the status its process ended with.
  static int killedSave(const fs::path& file) {
    // The size limit and its signal must strike a child only: in this process they would end the
    // whole test run.
    const pid_t child = ::fork();
    if (child == 0) {
      // Soft and hard limit are both 16 bytes, so 4096 bytes cannot fit: a write starting at the
      // limit raises SIGXFSZ, which kills by default.
      const rlimit limit{16, 16};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // The size limit's signal ends the process in the middle of this write.
      static_cast<void>(writeFileAtomically(file, std::string(4096, 'x')));
      ::_exit(0);
    }
    // Stays the raw wait status, so callers can ask WIFSIGNALED. A save that got through reaches
    // _exit(0) and counts as not killed.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(FileIoTest, SavedBytesReadBackExactly) {
  // The length is given because of the zero byte: without it the string would end after the 5
  // bytes of "line\n".
  const std::string bytes("line\n\0binary\xff", 13);
  ASSERT_TRUE(writeFileAtomically(dir / "a.wtx", bytes).ok);
  const FileContents read = readWholeFile(dir / "a.wtx");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, bytes);
}

TEST_F(FileIoTest, FailedSaveKeepsThePreviousFileAndLeavesNoTemporary) {
  ASSERT_TRUE(writeFileAtomically(dir / "keep.wtx", "old").ok);
  const Result failed = writeFileAtomically(dir / "missing-folder" / "x.wtx", "new");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.message.find("cannot create"), std::string::npos);
  // Renaming over a folder fails after the temporary was written: it must be cleaned up.
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(writeFileAtomically(dir / "folder", "new").ok);
  EXPECT_EQ(readWholeFile(dir / "keep.wtx").bytes, "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  // keep.wtx and the folder; a third entry would be a forgotten temporary file.
  EXPECT_EQ(entries, 2);
}

TEST_F(FileIoTest, MissingFilesAndFoldersAreReported) {
  const FileContents missing = readWholeFile(dir / "nope.wtx");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("No such file"), std::string::npos);
  EXPECT_FALSE(readWholeFile(dir.path()).ok);
}

mode_t modeOf(const fs::path& path) {
  // lstat looks at a link itself, not its target. The type bits stay in the result for S_ISCHR and
  // S_ISFIFO.
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode;
}

int entriesIn(const fs::path& folder) {
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
  return entries;
}

TEST_F(FileIoTest, SavingOverAFileKeepsItsModeButNotItsSetIdBits) {
  // The last three lose their special bit: 04755 must come back as 0755, and 01777 as 0777.
  for (const mode_t mode : {0600, 0640, 0755, 04755, 02755, 01777}) {
    const fs::path file = dir / "private.wsc";
    ASSERT_TRUE(writeFileAtomically(file, "old").ok);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(writeFileAtomically(file, "new").ok);
    EXPECT_EQ(modeOf(file) & 07777, mode & 0777);
    EXPECT_EQ(readWholeFile(file).bytes, "new");
  }
}

TEST_F(FileIoTest, ALinkGivenAsOutputIsWrittenThroughAndStaysALink) {
  ASSERT_TRUE(writeFileAtomically(dir / "target.wsc", "old").ok);
  // The target is relative, so it is looked up from the link's folder, not from the working
  // directory.
  fs::create_symlink("target.wsc", dir / "link.wsc");
  ASSERT_TRUE(writeFileAtomically(dir / "link.wsc", "new").ok);
  EXPECT_TRUE(fs::is_symlink(dir / "link.wsc"));
  EXPECT_EQ(readWholeFile(dir / "target.wsc").bytes, "new");
  fs::create_symlink("nowhere.wsc", dir / "dangling.wsc");
  EXPECT_FALSE(writeFileAtomically(dir / "dangling.wsc", "x").ok);
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.wsc"));
}

TEST_F(FileIoTest, DevicesAreWrittenInPlaceAndPipesNeverBlock) {
  EXPECT_TRUE(writeFileAtomically("/dev/null", "bytes").ok);
  EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
  const fs::path fifo = dir / "pipe.wsc";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const FileContents read = readWholeFile(fifo);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
  EXPECT_FALSE(writeFileAtomically(fifo, "bytes").ok) << "nobody reads the pipe";
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
}

TEST_F(FileIoTest, TheLongestFileNameSaves) {
  // 254 bytes with the ending, one below the usual limit of 255: a temporary name made by
  // lengthening this one would not fit.
  const fs::path file = dir / (std::string(250, 'n') + ".wsc");
  ASSERT_TRUE(writeFileAtomically(file, "bytes").ok);
  EXPECT_EQ(readWholeFile(file).bytes, "bytes");
  EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST_F(FileIoTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const fs::path file = dir / "killed.wsc";
  ASSERT_TRUE(WIFSIGNALED(killedSave(file))) << "the save was meant to be killed";
  // The target was never made, so the one entry is the leftover. After the next save the count is
  // again 1, but now it is the file itself.
  ASSERT_EQ(entriesIn(dir.path()), 1) << "the killed save left its temporary file";
  ASSERT_TRUE(writeFileAtomically(file, "saved").ok);
  EXPECT_EQ(entriesIn(dir.path()), 1);
  EXPECT_EQ(readWholeFile(file).bytes, "saved");
}

// Run as root over another user's pack, a killed save leaves a temporary file that user owns (as
// the pack will be): its writer is gone, so the next save removes it all the same.
TEST_F(FileIoTest, WhatAKilledSaveLeftIsRemovedWhoeverOwnsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const fs::path file = dir / "other.wsc";
  ASSERT_TRUE(WIFSIGNALED(killedSave(file))) << "the save was meant to be killed";
  ASSERT_EQ(entriesIn(dir.path()), 1);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
  }
  ASSERT_TRUE(writeFileAtomically(file, "saved").ok);
  EXPECT_EQ(entriesIn(dir.path()), 1) << "the other owner's temporary file stayed";
}

}  // namespace
}  // namespace wf
