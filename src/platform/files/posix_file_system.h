// The real file system: POSIX calls, errors mapped to DOS failure numbers.
#pragma once

#include <sys/stat.h>

#include <csignal>

#include "platform/files/file_system.h"

namespace kestrel {

class PosixFileSystem final : public FileSystem {
 public:
  // `stop`, when given, is the flag that a signal ending the run sets (Ctrl-C
  // among them): a call that it cuts short is not made again. A call cut
  // short by any other signal is.
  explicit PosixFileSystem(const volatile std::sig_atomic_t* stop = nullptr) : stop_(stop) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  uint16_t Create(const std::string& path, FileHandle* handle) override;
  uint16_t CreateKept(const std::string& path, FileHandle* handle) override;
  uint16_t Truncate(FileHandle handle) override;
  uint16_t Rename(const std::string& from, const std::string& to) override;
  uint16_t Remove(const std::string& path) override;
  uint16_t Identify(FileHandle handle, FileInfo* info) override;
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  FileInfo Stat(const std::string& path) override;
  FileInfo StatHandle(FileHandle handle) override;
  bool ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  std::string CurrentDirectory() override;
  std::size_t MaxPath() const override;

 private:
  bool Retry(int err) const;
  int OpenFd(const std::string& path, int flags) const;
  int FstatFd(int fd, struct stat* st) const;  // 0 or errno
  uint16_t OpenChecked(const std::string& path, int flags, FileHandle* handle);

  const volatile std::sig_atomic_t* stop_;
};

}  // namespace kestrel
