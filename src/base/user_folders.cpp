#include "base/user_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace wf {

namespace {

namespace fs = std::filesystem;

// $HOME, or the home the user database gives when it is unset. Never a shared folder such as
// /tmp: a folder there could be made by anyone before us.
fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// An XDG variable counts only when it holds an absolute path.
fs::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    return fs::path(value) / "wobbleforge";
  }
  const fs::path home = homeFolder();
  return home.empty() ? fs::path() : home / fallbackUnderHome / "wobbleforge";
}

}  // namespace

fs::path userDataFolder() {
  return xdgFolder("XDG_DATA_HOME", ".local/share");
}
fs::path userConfigFolder() {
  return xdgFolder("XDG_CONFIG_HOME", ".config");
}
fs::path userStateFolder() {
  return xdgFolder("XDG_STATE_HOME", ".local/state");
}

Result createPrivateFolder(const fs::path& folder) {
  if (folder.empty()) return Result::failure("no home folder to keep files in (HOME is not set)");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Result::failure("cannot create " + folder.string() + ": " + ec.message());
  // The folder itself must be ours and real: restricting a link would change its target, and a
  // folder someone else made could be read by them whatever its mode.
  struct stat info;
  if (::lstat(folder.c_str(), &info) != 0) {
    return Result::failure("cannot create " + folder.string() + ": " + std::strerror(errno));
  }
  const std::string name = folder.string();
  if (S_ISLNK(info.st_mode)) return Result::failure(name + " is a symbolic link; it is not used");
  if (!S_ISDIR(info.st_mode)) return Result::failure(name + " is not a folder");
  if (info.st_uid != ::geteuid()) return Result::failure(name + " belongs to another user");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const bool restricted = fd >= 0 && ::fchmod(fd, 0700) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!restricted) return Result::failure("cannot restrict " + name + ": " + std::strerror(error));
  return Result::success();
}

}  // namespace wf
