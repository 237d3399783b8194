#include "platform/files/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_error.h"
#include "platform/files/dos_names.h"
#include "platform/files/host_names.h"

namespace kestrel {
namespace {

FileInfo InfoFrom(const struct stat& st) {
  FileInfo info;
  info.exists = true;
  info.is_directory = S_ISDIR(st.st_mode);
  info.is_regular = S_ISREG(st.st_mode);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return info;
}

// DOS tells a missing file (2) from a missing directory (3).
uint16_t OpenError(const std::string& path, int err) {
  if (err != ENOENT) return DosErrorFromErrno(err, IoKind::kOpen);
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return kFileNotFound;
  std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
  return kFileNotFound;
}

bool NoWriteBit(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

// A call cut short by a signal is made again, unless the signal is one that
// ends the run: then the caller is told, and the run ends as that signal.
bool PosixFileSystem::Retry(int err) const {
  return err == EINTR && (stop_ == nullptr || *stop_ == 0);
}

int PosixFileSystem::OpenFd(const std::string& path, int flags) const {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && Retry(errno));
  return fd;
}

int PosixFileSystem::FstatFd(int fd, struct stat* st) const {
  int r;
  do {
    r = ::fstat(fd, st);
  } while (r != 0 && Retry(errno));
  return r == 0 ? 0 : errno;
}

// A directory is refused as DOS refuses it. When the check itself fails,
// the file is not handed out either.
uint16_t PosixFileSystem::OpenChecked(const std::string& path, int flags, FileHandle* handle) {
  int fd = OpenFd(path, flags);
  if (fd < 0) return OpenError(path, errno);
  struct stat st;
  uint16_t err = 0;
  if (int e = FstatFd(fd, &st)) {
    err = DosErrorFromErrno(e, IoKind::kOpen);
  } else if (S_ISDIR(st.st_mode)) {
    err = kAccessDenied;
  } else if ((flags & O_ACCMODE) != O_RDONLY && S_ISREG(st.st_mode) && NoWriteBit(st)) {
    // Read-only is decided by the permission bits, the same for every user:
    // DOS refuses a read-only file opened for writing, root or not.
    err = kAccessDenied;
  }
  if (err != 0) {
    ::close(fd);
    return err;
  }
  *handle = fd;
  return 0;
}

uint16_t PosixFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return OpenChecked(path, O_RDONLY, handle);
}

// A shared advisory lock, which the output's exclusive one (below) cannot
// take while it is held.
uint16_t PosixFileSystem::HoldForReading(FileHandle handle) {
  int r;
  do {
    r = ::flock(handle, LOCK_SH | LOCK_NB);
  } while (r != 0 && Retry(errno));
  if (r == 0) return 0;
  if (errno == EWOULDBLOCK) return kSharingViolation;
  // A file system that keeps no locks, or a file that takes none (a pipe,
  // a device), is read unmarked, as before.
  if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
  return DosErrorFromErrno(errno, IoKind::kOpen);
}

uint16_t PosixFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  // Tables are regular files; a device or a FIFO is not opened at all.
  struct stat st;
  int r;
  do {
    r = ::stat(path.c_str(), &st);
  } while (r != 0 && Retry(errno));
  if (r != 0) return OpenError(path, errno);
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  return OpenChecked(path, O_RDWR, handle);
}

// The steps of opening the output, on POSIX calls.
class PosixFileSystem::OutputSteps final : public kestrel::OutputSteps {
 public:
  explicit OutputSteps(PosixFileSystem& fs) : fs_(fs) {}

  uint16_t OpenKept(const std::string& path, FileHandle* handle, bool* created) override {
    // A file made new here is the caller's own, whatever the umask gave it;
    // one that was there already is checked for its write bits.
    int fd = fs_.OpenFd(path, O_WRONLY | O_CREAT | O_EXCL);
    *created = fd >= 0;
    if (fd >= 0) {
      *handle = fd;
      return 0;
    }
    if (errno != EEXIST) return OpenError(path, errno);
    return fs_.OpenChecked(path, O_WRONLY | O_CREAT, handle);
  }

  uint16_t Identify(FileHandle handle, FileInfo* info) override {
    return fs_.StatHandle(handle, info);
  }

  uint16_t Lock(FileHandle handle, const FileInfo& info) override {
    if (!info.is_regular) return 0;
    int r;
    do {
      r = ::flock(handle, LOCK_EX | LOCK_NB);
    } while (r != 0 && fs_.Retry(errno));
    if (r == 0) return 0;
    if (errno == EWOULDBLOCK) return kSharingViolation;
    // A file system that keeps no locks leaves runs unguarded, as before.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
    return DosErrorFromErrno(errno, IoKind::kOpen);
  }

  // The output is open for writing only: its first bytes are read through
  // a second open, which must lead to the same file.
  uint16_t ReadHead(const std::string& path, const FileInfo& info, unsigned char* buf,
                    std::size_t n, std::size_t* got) override {
    *got = 0;
    int fd = fs_.OpenFd(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM) return 0;
      return DosErrorFromErrno(errno, IoKind::kOpen);
    }
    FileInfo now;
    uint16_t err = fs_.StatHandle(fd, &now);
    if (err == 0 && !SameFile(now, info)) err = kAccessDenied;
    if (err == 0) err = fs_.ReadAt(fd, 0, reinterpret_cast<char*>(buf), n, got);
    ::close(fd);
    return err;
  }

  uint16_t Cut(FileHandle handle) override {
    int r;
    do {
      r = ::ftruncate(handle, 0);
    } while (r != 0 && fs_.Retry(errno));
    // A device or a FIFO has no length to cut.
    if (r != 0 && errno != EINVAL) return DosErrorFromErrno(errno, IoKind::kWrite);
    return 0;
  }

  void Close(FileHandle handle) override { ::close(handle); }

 private:
  PosixFileSystem& fs_;
};

uint16_t PosixFileSystem::OpenOutput(const std::string& path, const OutputGuard& guard,
                                     OpenedOutput* opened) {
  OutputSteps steps(*this);
  return OpenOutputBySteps(steps, path, guard, opened);
}

uint16_t PosixFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  ssize_t r;
  do {
    r = ::read(handle, buf, n);
  } while (r < 0 && Retry(errno));
  if (r < 0) {
    *got = 0;
    return DosErrorFromErrno(errno, IoKind::kRead);
  }
  *got = static_cast<std::size_t>(r);
  return 0;
}

uint16_t PosixFileSystem::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                                 std::size_t* got) {
  *got = 0;
  while (*got < n) {
    ssize_t r = ::pread(handle, buf + *got, n - *got, static_cast<off_t>(offset + *got));
    if (r < 0) {
      if (Retry(errno)) continue;
      return DosErrorFromErrno(errno, IoKind::kRead);
    }
    if (r == 0) break;
    *got += static_cast<std::size_t>(r);
  }
  return 0;
}

uint16_t PosixFileSystem::Write(FileHandle handle, const char* buf, std::size_t n,
                                std::size_t* written) {
  *written = 0;
  while (*written < n) {
    ssize_t r = ::write(handle, buf + *written, n - *written);
    // A write that a signal ending the run cuts short, before or after some
    // bytes, is not taken up again: the run then ends as that signal.
    if (r < 0) {
      if (Retry(errno)) continue;
      return DosErrorFromErrno(errno, IoKind::kWrite);
    }
    if (r == 0) return kDiskWriteError;
    *written += static_cast<std::size_t>(r);
    if (*written < n && stop_ != nullptr && *stop_ != 0) {
      return DosErrorFromErrno(EINTR, IoKind::kWrite);
    }
  }
  return 0;
}

uint16_t PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return DosErrorFromErrno(errno, IoKind::kWrite);
  return 0;
}

uint16_t PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return DosErrorFromErrno(errno, IoKind::kWrite);
  return 0;
}

// A close is never made again: after EINTR the handle is already gone.
uint16_t PosixFileSystem::Close(FileHandle handle) {
  if (::close(handle) != 0 && errno != EINTR) return DosErrorFromErrno(errno, IoKind::kClose);
  return 0;
}

uint16_t PosixFileSystem::Stat(const std::string& path, FileInfo* info) {
  struct stat st;
  int r;
  do {
    r = ::stat(path.c_str(), &st);
  } while (r != 0 && Retry(errno));
  *info = {};
  if (r == 0) {
    *info = InfoFrom(st);
    return 0;
  }
  if (errno == ENOENT || errno == ENOTDIR) return 0;
  return DosErrorFromErrno(errno, IoKind::kOpen);
}

uint16_t PosixFileSystem::StatHandle(FileHandle handle, FileInfo* info) {
  struct stat st;
  *info = {};
  if (int e = FstatFd(handle, &st)) return DosErrorFromErrno(e, IoKind::kOpen);
  *info = InfoFrom(st);
  return 0;
}

// A listing that breaks off is no listing: a name missing from it could
// send a file to another name.
uint16_t PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  DIR* dir;
  do {
    dir = ::opendir(path.empty() ? "." : path.c_str());
  } while (dir == nullptr && Retry(errno));
  if (dir == nullptr) return OpenError(path, errno);
  std::vector<std::string> found;
  int failed = 0;
  for (;;) {
    errno = 0;
    struct dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno == 0) break;
      if (Retry(errno)) continue;
      failed = errno;
      break;
    }
    std::string name = entry->d_name;
    if (name != "." && name != "..") found.push_back(name);
  }
  ::closedir(dir);
  if (failed != 0) return DosErrorFromErrno(failed, IoKind::kRead);
  names->insert(names->end(), found.begin(), found.end());
  return 0;
}

uint16_t PosixFileSystem::LinkTarget(const std::string& path, std::string* target) {
  target->clear();
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) {
      if (Retry(errno)) continue;
      // No link there, or nothing: the walk's Stat has told which.
      if (errno == EINVAL || errno == ENOENT || errno == ENOTDIR) return 0;
      return DosErrorFromErrno(errno, IoKind::kOpen);
    }
    if (static_cast<std::size_t>(n) < buf.size()) {
      *target = buf.substr(0, static_cast<std::size_t>(n));
      return 0;
    }
    buf.resize(buf.size() * 2);
  }
}

uint16_t PosixFileSystem::MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  const int err = errno;
  struct stat st;
  if (err == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  // A missing folder on the way is 3, as for a file made there.
  return OpenError(path, err);
}

// Where the directory cannot be had, "." stands for it: names stay
// relative to it, which is all that opening a file needs.
std::string PosixFileSystem::CurrentDirectory() {
  std::string buf(PATH_MAX, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  buf.resize(buf.find('\0'));
  return buf;
}

std::size_t PosixFileSystem::MaxPath() const { return PATH_MAX - 1; }

uint16_t PosixFileSystem::ResolveName(std::string_view dos_name, std::string* host_path) {
  return ResolveOnCaseSensitiveHost(*this, dos_name, host_path);
}

std::string PosixFileSystem::FullName(std::string_view dos_name) {
  return FullNameOnCaseSensitiveHost(*this, dos_name);
}

// Every name is taken as it stands.
std::optional<std::string> NameTheSystemReads(std::string_view) { return std::nullopt; }

bool NameOutsideCodePage(std::string_view) { return false; }

}  // namespace kestrel
