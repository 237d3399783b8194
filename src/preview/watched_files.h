// The platform's file system with a note of every file a run opens to
// read: the program, the Pascal, each table a USE opens. A page must never
// be written over one of them, whatever name leads to it.
#pragma once

#include <utility>
#include <vector>

#include "platform/files/file_system.h"

namespace kestrel::screens {

class WatchedFiles final : public FileSystem {
 public:
  explicit WatchedFiles(FileSystem& inner) : inner_(inner) {}

  // Whether `info` is one of the files opened to read.
  bool WasRead(const FileInfo& info) const;

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override {
    const uint16_t err = inner_.OpenRead(path, handle);
    return Noted(err, handle);
  }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override {
    const uint16_t err = inner_.OpenReadWrite(path, handle);
    return Noted(err, handle);
  }
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    return inner_.OpenOutput(path, guard, opened);
  }
  uint16_t Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  uint16_t Remove(const std::string& path) override { return inner_.Remove(path); }
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override {
    return inner_.Read(handle, buf, n, got);
  }
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override {
    return inner_.ReadAt(handle, offset, buf, n, got);
  }
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override {
    return inner_.Write(handle, buf, n, written);
  }
  uint16_t Close(FileHandle handle) override { return inner_.Close(handle); }
  uint16_t Stat(const std::string& path, FileInfo* info) override {
    return inner_.Stat(path, info);
  }
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override {
    return inner_.StatHandle(handle, info);
  }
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
  uint16_t Noted(uint16_t err, const FileHandle* handle);

  FileSystem& inner_;
  std::vector<std::pair<uint64_t, uint64_t>> read_;  // device and inode
};

}  // namespace kestrel::screens
