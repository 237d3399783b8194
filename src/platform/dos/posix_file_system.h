// The real file system: POSIX calls, errors mapped to DOS failure numbers.
#pragma once

#include <csignal>

#include "platform/dos/file_system.h"

namespace kestrel {

class PosixFileSystem final : public FileSystem {
 public:
  // `interrupted`, when given, is the flag that Ctrl-C sets: a write that it
  // cuts short after some bytes is not taken up again.
  explicit PosixFileSystem(const volatile std::sig_atomic_t* interrupted = nullptr)
      : interrupted_(interrupted) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  uint16_t Create(const std::string& path, FileHandle* handle) override;
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n,
                 std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  FileInfo Stat(const std::string& path) override;
  FileInfo StatHandle(FileHandle handle) override;
  bool ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  std::string CurrentDirectory() override;
  std::size_t MaxPath() const override;
  bool TakesCallsFromTwoThreads() const override { return true; }  // it keeps no state

 private:
  const volatile std::sig_atomic_t* interrupted_;
};

}  // namespace kestrel
