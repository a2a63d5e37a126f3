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

std::filesystem::path userDataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace wf
