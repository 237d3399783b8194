/*
 * Does file work through POSIX calls and reports failed opens, reads, writes and closes as DOS
 * failure numbers, with 0 for success. The opens go through OpenChecked, which hands out the plain
 * descriptor as the handle; the caller passes it to the other calls and ends with Close. Status
 * calls and the listing answer a failure with an empty FileInfo or false instead of a number. The
 * one shared item is the interrupt flag, which only Write looks at.
 */
#include "platform/dos/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_error.h"

namespace kestrel {
namespace {

FileInfo InfoFrom(const struct stat& st) {
  FileInfo info;
  info.exists = true;
  info.is_directory = S_ISDIR(st.st_mode);
  info.is_regular = S_ISREG(st.st_mode);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  return info;
}

// DOS tells a missing file (2) from a missing directory (3).
uint16_t OpenError(const std::string& path, int err) {
  // ENOENT is the same whether the last name or a directory before it is missing, so only this
  // errno needs a look at the parent.
  if (err != ENOENT) return DosErrorFromErrno(err, IoKind::kOpen);
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return kFileNotFound;
  // For "/a.txt" the slash is at 0 and substr would give an empty path, so the root is named
  // outright; "d/a.txt" gives "d".
  std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
  return kFileNotFound;
}

// Opens with O_CLOEXEC; a directory is refused as DOS refuses it.
uint16_t OpenChecked(const std::string& path, int flags, FileHandle* handle) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return OpenError(path, errno);
  struct stat st;
  // open with O_RDONLY succeeds on a directory, so the type is checked on the descriptor, which
  // must be closed again because a failure hands out no handle.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kAccessDenied;
  }
  *handle = fd;
  return 0;
}

}  // namespace

uint16_t PosixFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return OpenChecked(path, O_RDONLY, handle);
}

uint16_t PosixFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  // Read-only is decided by the permission bits, the same for every user:
  // DOS refuses a read-only file opened for writing, root or not.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return OpenError(path, errno);
  // Decided before the open, so that a device or FIFO is refused without being opened.
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kAccessDenied;
  return OpenChecked(path, O_RDWR, handle);
}

uint16_t PosixFileSystem::Create(const std::string& path, FileHandle* handle) {
  return OpenChecked(path, O_WRONLY | O_CREAT | O_TRUNC, handle);
}

uint16_t PosixFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  ssize_t r = ::read(handle, buf, n);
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
    // pread leaves the handle's own position alone. Offset and buffer advance together: after 100
    // of 512 bytes at offset 1024, the next call asks for 412 at 1124.
    ssize_t r = ::pread(handle, buf + *got, n - *got, static_cast<off_t>(offset + *got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, IoKind::kRead);
    }
    // The end of the file is a success with *got below n, so callers must check the count.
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
    // EINTR is not retried: only Ctrl-C interrupts a write (one blocked on a
    // pipe), and the run then ends as Ctrl-C. After some bytes the write
    // returns their count instead, and is not taken up again either.
    if (r < 0) return DosErrorFromErrno(errno, IoKind::kWrite);
    // Without this exit, a result of 0 would repeat the loop forever.
    if (r == 0) return kDiskWriteError;
    *written += static_cast<std::size_t>(r);
    if (*written < n && interrupted_ != nullptr && *interrupted_ != 0) {
      return DosErrorFromErrno(EINTR, IoKind::kWrite);
    }
  }
  return 0;
}

uint16_t PosixFileSystem::Close(FileHandle handle) {
  if (::close(handle) != 0 && errno != EINTR) return DosErrorFromErrno(errno, IoKind::kClose);
  return 0;
}

FileInfo PosixFileSystem::Stat(const std::string& path) {
  struct stat st;
  // Any failed call, not just a missing name, reads as exists == false.
  if (::stat(path.c_str(), &st) != 0) return {};
  return InfoFrom(st);
}

FileInfo PosixFileSystem::StatHandle(FileHandle handle) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return {};
  return InfoFrom(st);
}

bool PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return false;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  ::closedir(dir);
  return true;
}

std::string PosixFileSystem::CurrentDirectory() {
  std::string buf(PATH_MAX, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return "/";
  // The buffer is PATH_MAX long and zero-filled; cutting at the first NUL makes size() the path's
  // length.
  buf.resize(buf.find('\0'));
  return buf;
}

// PATH_MAX counts the terminating NUL.
std::size_t PosixFileSystem::MaxPath() const { return PATH_MAX - 1; }

}  // namespace kestrel
