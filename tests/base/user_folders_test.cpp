/*
 * Checks that private folders end up open to their owner only, and that the folder for saved state
 * is found without HOME. Real folders and real environment variables are used, so the variables
 * are put back when each test ends.
 */
#include "base/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "test_folder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied, because the pointer from getenv may not survive the setenv below. An unset variable
    // leaves old_ empty, which differs from one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Unlike lstat, stat follows links, and only the permission bits are returned.
mode_t modeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(UserFolders, ASymlinkedFolderIsRefusedAndItsTargetKeepsItsMode) {
  TestFolder dir{"folders"};
  fs::create_directory(dir / "elsewhere");
  fs::permissions(dir / "elsewhere", static_cast<fs::perms>(0755));
  fs::create_directory_symlink(dir / "elsewhere", dir / "undo");
  const Result refused = createPrivateFolder(dir / "undo");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("symbolic link"), std::string::npos) << refused.message;
  EXPECT_EQ(modeOf(dir / "elsewhere"), 0755u);

  fs::create_directory(dir / "open");
  // Set separately, since the umask would trim the mode given at creation.
  fs::permissions(dir / "open", static_cast<fs::perms>(0777));
  EXPECT_TRUE(createPrivateFolder(dir / "open" / "new").ok);
  EXPECT_TRUE(createPrivateFolder(dir / "open").ok);
  EXPECT_EQ(modeOf(dir / "open"), 0700u);
  EXPECT_EQ(modeOf(dir / "open" / "new"), 0700u);
}

TEST(UserFolders, WithoutHomeTheUsersOwnHomeIsUsedNeverTmp) {
  const ScopedEnvironment noHome("HOME", nullptr);
  const ScopedEnvironment noState("XDG_STATE_HOME", nullptr);
  const fs::path state = userStateFolder();
  EXPECT_FALSE(state.string().starts_with("/tmp")) << state;
  if (!state.empty()) {
    EXPECT_TRUE(state.string().ends_with(".local/state/wobbleforge")) << state;
  }
  // Destroyed first, this puts back the unset state that noState made; noState then restores the
  // user's own value.
  const ScopedEnvironment relative("XDG_STATE_HOME", "relative/path");
  EXPECT_EQ(userStateFolder(), state) << "a relative XDG variable does not count";
}

}  // namespace
}  // namespace wf
