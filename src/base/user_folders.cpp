#include "base/user_folders.h"

#include <cstdlib>

namespace wf {

namespace {

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    return std::filesystem::path(value) / "wobbleforge";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && home[0] == '/' ? home : "/tmp") / fallbackUnderHome /
         "wobbleforge";
}

}  // namespace

std::filesystem::path userDataFolder() {
  return xdgFolder("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path userConfigFolder() {
  return xdgFolder("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path userStateFolder() {
  return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string createPrivateFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create " + folder.string() + ": " + ec.message();
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return "cannot restrict " + folder.string() + ": " + ec.message();
  return {};
}

}  // namespace wf
