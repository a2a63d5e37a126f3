#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace wf {

namespace {

std::string systemError(const char* what, int error = errno) {
  return std::string(what) + ": " + std::strerror(error);
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closing reports its own error: on some file systems a failed write shows only here.
  bool close() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

// Temporary files of a save are named after a hash of the target's name, not the name itself, so
// they stay short for a target of the longest allowed name, and the writer's process id, so a
// later save can tell a temporary file left by a killed save from one another save is writing.
constexpr std::string_view kTempPrefix = ".wf-save-";

std::string targetHash(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string tempName(const std::string& hash) {
  std::random_device entropy;
  char text[64];
  std::snprintf(text, sizeof text, "-%ld-%08x.tmp", static_cast<long>(::getpid()),
                static_cast<unsigned>(entropy()));
  return std::string(kTempPrefix) + hash + text;
}

// Removes temporary files of earlier saves of this target whose writer no longer runs (regular
// files only: a link of that name is left alone).
void removeStaleTemps(const std::filesystem::path& folder, const std::string& hash) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = std::string(kTempPrefix) + hash + "-";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    const long pid = std::strtol(entry->d_name + prefix.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
        errno != ESRCH) {
      continue;
    }
    // Whoever owns it: a save run as root over another user's file gives its temporary file that
    // user. Its name says which process wrote it, and that process is gone.
    struct stat info;
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

void syncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
}

}  // namespace

FileContents readWholeFile(const std::filesystem::path& path) {
  FileContents result;
  // Non-blocking, so that opening a named pipe cannot hang; only regular files are read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    result.message = errno == EISDIR ? "is a folder, not a file" : systemError("cannot open");
    return result;
  }
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) {
    result.message = systemError("cannot read");
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.message = kindOf(info.st_mode);
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes) {
    result.message = "file too large (over 256 MiB)";
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  for (;;) {
    // A file that grows while it is read is read up to the limit, and refused beyond it.
    if (got == result.bytes.size()) {
      if (got > kMaxReadBytes) {
        result.bytes.clear();
        result.message = "file too large (over 256 MiB)";
        return result;
      }
      result.bytes.resize(got + 65536);
    }
    const ssize_t n = ::read(fd.get(), result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.bytes.clear();
      result.message = systemError("cannot read");
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  result.ok = true;
  return result;
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& requested) : path_(requested) {
  struct stat existing;
  bool replaces = false;
  if (::lstat(requested.c_str(), &existing) == 0) {
    if (S_ISLNK(existing.st_mode)) {
      // A link given as the output is written through: its target is saved, the link stays. A
      // link to a device or pipe (/dev/stdout) is written where it leads.
      if (::stat(requested.c_str(), &existing) != 0) {
        error_ = systemError("cannot follow the symbolic link");
        return;
      }
      char resolved[PATH_MAX];
      if (S_ISREG(existing.st_mode)) {
        if (::realpath(requested.c_str(), resolved) == nullptr) {
          error_ = systemError("cannot follow the symbolic link");
          return;
        }
        path_ = resolved;
      }
    }
    if (S_ISDIR(existing.st_mode)) {
      error_ = kindOf(existing.st_mode);
      return;
    }
    if (!S_ISREG(existing.st_mode)) {
      openInPlace();
      return;
    }
    replaces = true;
  } else if (errno != ENOENT) {
    error_ = systemError("cannot save");
    return;
  }

  temp_ = temporaryBeside(path_);
  // A replaced file keeps its mode and, where the user may, its owner; the temporary file is
  // private until then, so a private file is never readable by others even for a moment. A new
  // file gets the usual mode under the user's umask. The set-id and sticky bits are not kept:
  // they were given to other contents (a setuid program rebuilt as an intro stays no setuid one).
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
               replaces ? 0600 : 0666);
  if (fd_ < 0) {
    error_ = systemError("cannot create");
    temp_.clear();
    return;
  }
  if (replaces) {
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      // Not allowed to give the file away: keep our own owner, and the group where we can.
      [[maybe_unused]] const int ignored = ::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
    }
    if (::fchmod(fd_, existing.st_mode & 0777) != 0) fail("cannot keep the file's mode");
  }
}

// Devices and pipes (/dev/stdout, a named pipe a reader waits on) are written where they are;
// replacing them with a regular file would destroy them.
void AtomicFileWriter::openInPlace() {
  // Non-blocking open: a pipe nobody reads fails at once instead of hanging.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    error_ = systemError("cannot open");
    return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::fail(const char* what, int error) {
  if (error_.empty()) error_ = systemError(what, error);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (!writeAll(fd_, bytes)) fail("cannot write");
  return fd_ >= 0;
}

Result AtomicFileWriter::commit() {
  Result result;
  if (fd_ < 0) {
    result.message = error_.empty() ? "cannot write" : error_;
    return result;
  }
  const bool inPlace = temp_.empty();
  if (!inPlace && ::fsync(fd_) != 0) fail("cannot write");
  if (fd_ >= 0) {
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!closed) fail("cannot write", closeError);
  }
  if (!inPlace && error_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    fail("cannot replace the file");
  }
  if (!error_.empty()) {
    result.message = error_;
    return result;
  }
  if (!inPlace) {
    temp_.clear();
    syncFolder(path_.parent_path());
  }
  result.ok = true;
  return result;
}

Result writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  file.write(bytes);
  return file.commit();
}

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
  const std::string hash = targetHash(target.filename().string());
  removeStaleTemps(target.parent_path(), hash);
  return target.parent_path() / tempName(hash);
}

namespace {

// What a signal handler may touch: a fixed buffer and the signals' earlier handlers.
char removedOnSignal[4096];
constexpr int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction earlierHandlers[3];

void removeAndEnd(int signal) {
  ::unlink(removedOnSignal);
  for (int i = 0; i < 3; ++i) {
    if (kRemovingSignals[i] == signal) ::sigaction(signal, &earlierHandlers[i], nullptr);
  }
  ::raise(signal);
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& file) {
  std::snprintf(removedOnSignal, sizeof removedOnSignal, "%s", file.c_str());
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) {
    ::sigaction(kRemovingSignals[i], &action, &earlierHandlers[i]);
    // A signal the program was started to ignore stays ignored.
    if (earlierHandlers[i].sa_handler == SIG_IGN) {
      ::sigaction(kRemovingSignals[i], &earlierHandlers[i], nullptr);
    }
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  for (int i = 0; i < 3; ++i) ::sigaction(kRemovingSignals[i], &earlierHandlers[i], nullptr);
  removedOnSignal[0] = '\0';
}

}  // namespace wf
