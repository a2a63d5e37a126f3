#pragma once
// Whole-file reading and atomic saving. A failed save never destroys the previous file.

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace wf {

struct FileContents : Result {
  std::string bytes;
};

// Files larger than this are refused rather than read: nothing this program stores comes near it.
inline constexpr std::uintmax_t kMaxReadBytes = 256u << 20;

// Only regular files are read (a named pipe or device is refused, never waited on).
FileContents readWholeFile(const std::filesystem::path& path);

// A file written in pieces and put in place at once by commit(): the bytes go to a temporary file
// beside the target (short, recognisable, private until it takes the replaced file's mode and
// owner), synced and renamed over the target, and the folder synced. A link given as the target is
// written through; a device or pipe is written in place. Without commit(), or after a failed
// write, the temporary file is removed and the target is as it was. Temporary files of earlier
// saves killed on the way are removed by the next save of the same target.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& path);
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  bool write(std::string_view bytes);  // false once anything failed
  Result commit();

 private:
  void openInPlace();
  void fail(const char* what, int error = errno);

  std::filesystem::path path_, temp_;
  int fd_ = -1;
  std::string error_;
};

Result writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A temporary file's name beside `target` for a writer that fills it itself and renames it over
// the target (the video encoder): named as the saves' are, short whatever the target's length, and
// the left-overs of earlier writers of the same target that no longer run are removed first.
std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// While one lives, SIGINT, SIGTERM and SIGHUP remove `file` before they end the program as they
// would have: a killed export leaves no temporary file behind. One at a time.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::filesystem::path& file);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
};

}  // namespace wf
