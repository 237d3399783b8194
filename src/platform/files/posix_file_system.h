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
  uint16_t HoldForReading(FileHandle handle) override;
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  // The output is marked with an advisory lock (flock) while it is open, a
  // regular file only: runs that write to one device (/dev/null) are not
  // kept apart.
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override;
  uint16_t Rename(const std::string& from, const std::string& to) override;
  uint16_t Remove(const std::string& path) override;
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  uint16_t Stat(const std::string& path, FileInfo* info) override;
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  uint16_t LinkTarget(const std::string& path, std::string* target) override;
  uint16_t MakeDirectory(const std::string& path) override;
  std::string CurrentDirectory() override;
  std::size_t MaxPath() const override;
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override;
  std::string FullName(std::string_view dos_name) override;

 private:
  bool Retry(int err) const;
  int OpenFd(const std::string& path, int flags) const;
  int FstatFd(int fd, struct stat* st) const;  // 0 or errno
  uint16_t OpenChecked(const std::string& path, int flags, FileHandle* handle);
  class OutputSteps;

  const volatile std::sig_atomic_t* stop_;
};

}  // namespace kestrel
