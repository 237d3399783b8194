// The real file system on Windows: Win32 calls with wide-character names,
// errors mapped to DOS failure numbers. The system itself takes DOS names:
// "\" and "/" both separate, a drive letter is a drive, and case does not
// matter, so a name goes to it as typed.
#pragma once

#include "platform/files/file_system.h"

namespace kestrel {

class WinFileSystem final : public FileSystem {
 public:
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
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override;
  std::string FullName(std::string_view dos_name) override;
};

}  // namespace kestrel
