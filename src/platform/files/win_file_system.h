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
  // A shared lock over the whole file until it is closed: the output of
  // another run, which looks for such a lock before it cuts, is refused
  // with 32; so is this hold where another handle has the file open for
  // writing.
  uint16_t HoldForReading(FileHandle handle) override;
  // The output is opened shared for reading only: another run's open of
  // it for writing is refused with 32, "File sharing violation", by the
  // system itself.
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
};

}  // namespace kestrel
