// A program run with lines put before its own: the first file the run
// opens for reading (the program) reads as `prefix` and then the program's
// bytes; every other call goes to the files it is given. A format file is
// so run with its program's USE line before it, to see what its screens
// become with the table that program has open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"

namespace kestrel::survey {

class PrefixedProgram final : public FileSystem {
 public:
  PrefixedProgram(FileSystem& inner, std::string prefix)
      : inner_(inner), prefix_(std::move(prefix)) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t HoldForReading(FileHandle handle) override {
    return handle == program_ ? 0 : inner_.HoldForReading(handle);
  }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override {
    return inner_.OpenReadWrite(path, handle);
  }
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    return inner_.OpenOutput(path, guard, opened);
  }
  uint16_t Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  uint16_t Remove(const std::string& path) override { return inner_.Remove(path); }
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override {
    return inner_.ReadAt(handle, offset, buf, n, got);
  }
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override {
    return inner_.Write(handle, buf, n, written);
  }
  uint16_t Close(FileHandle handle) override;
  uint16_t Stat(const std::string& path, FileInfo* info) override {
    return inner_.Stat(path, info);
  }
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override {
    return inner_.ListDirectory(path, names);
  }
  uint16_t MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  std::size_t MaxPath() const override { return inner_.MaxPath(); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override {
    return inner_.ResolveName(dos_name, host_path);
  }
  std::string FullName(std::string_view dos_name) override { return inner_.FullName(dos_name); }

 private:
  static constexpr FileHandle kNoHandle = -1;
  FileSystem& inner_;
  std::string prefix_;
  std::size_t prefix_read_ = 0;
  bool opened_ = false;
  FileHandle program_ = kNoHandle;
};

}  // namespace kestrel::survey
