#include "base/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

namespace wf {

namespace {

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

FileContents readWholeFile(const std::filesystem::path& path) {
  FileContents result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    result.error = "is a folder, not a file";
    return result;
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    result.error = systemError("cannot open");
    return result;
  }
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (result.bytes.size() + got > kMaxReadBytes) {
      result.error = "file too large (over 256 MiB)";
      return result;
    }
    result.bytes.append(buffer, got);
  }
  if (std::ferror(file.get())) {
    result.error = systemError("cannot read");
    return result;
  }
  result.ok = true;
  return result;
}

FileResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  FileResult result;
  std::random_device entropy;
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(entropy());
  {
    File file(std::fopen(temp.c_str(), "wb"));
    if (!file) {
      result.error = systemError("cannot create");
      return result;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const int savedErrno = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
      errno = written ? errno : savedErrno;
      result.error = systemError("cannot write");
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return result;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    result.error = "cannot replace the file: " + ec.message();
    std::filesystem::remove(temp, ec);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace wf
