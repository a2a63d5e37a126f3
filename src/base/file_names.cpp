/*
 * Checks run from the raw text to the parsed path, each with its own message, before a name is
 * accepted; completing a name is a separate text-only step.
 */
#include "base/file_names.h"

#include <filesystem>

#include "base/printable.h"

namespace wf {

Result checkSafeName(std::string_view name, bool bare) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return Result::failure("the name is empty");
  if (hasControlCharacters(name)) return Result::failure(quoted + " holds control characters");
  const std::filesystem::path path(name);
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    return Result::failure(quoted + " is not a relative file name");
  }
  if (bare && name.find('/') != std::string_view::npos) {
    return Result::failure(quoted + " names a folder");
  }
  // Whole components are compared, so "a..b" passes, while "a/../b" is refused although it would
  // end inside the folder.
  for (const auto& part : path) {
    if (part == "..") return Result::failure(quoted + " leaves its folder");
  }
  return Result::success();
}

std::string withDefaultExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
  if (name.find(extension) == std::string_view::npos) result += extension;
  return result;
}

}  // namespace wf
