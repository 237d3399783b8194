// A program run with lines put before its own: the first file the run
// opens for reading (the program) reads as `prefix` and then the program's
// bytes; every other call goes to the files it is given. A format file is
// so run with its program's USE line before it, to see what its screens
// become with the table that program has open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/forwarding_file_system.h"

namespace kestrel::survey {

class PrefixedProgram final : public ForwardingFileSystem {
 public:
  PrefixedProgram(FileSystem& inner, std::string prefix)
      : ForwardingFileSystem(inner), prefix_(std::move(prefix)) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t HoldForReading(FileHandle handle) override {
    return handle == program_ ? 0 : ForwardingFileSystem::HoldForReading(handle);
  }
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t Close(FileHandle handle) override;
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;

 private:
  static constexpr FileHandle kNoHandle = -1;
  std::string prefix_;
  std::size_t prefix_read_ = 0;
  bool opened_ = false;
  FileHandle program_ = kNoHandle;
};

}  // namespace kestrel::survey
