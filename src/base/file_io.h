#pragma once
// Whole-file reading and atomic saving. A failed save never destroys the previous file: the bytes
// go to a temporary file beside the target, which is then renamed over it.

#include <filesystem>
#include <string>
#include <string_view>

namespace wf {

struct FileResult {
  bool ok = false;
  std::string error;  // why it failed, for the user: "cannot open: No such file or directory"
};

struct FileContents : FileResult {
  std::string bytes;
};

// Files larger than this are refused rather than read: nothing this program stores comes near it.
inline constexpr std::uintmax_t kMaxReadBytes = 256u << 20;

FileContents readWholeFile(const std::filesystem::path& path);
FileResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace wf
