// A file system that hands every call to another: the base of a wrapper
// that changes a few calls and must pass on every other, those with a
// default of their own (HoldForReading, LinkTarget) among them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace kestrel {

// Adds no state beyond a reference to the inner file system: arguments, results and failure
// numbers pass through unchanged, so a handle opened here is the inner system's own handle. A
// derived wrapper overrides the calls it changes and reaches the inner system through this class's
// versions of them, because the reference is private.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override {
    return inner_.OpenRead(path, handle);
  }
  // Without this override the base's default would return 0 and leave the file unmarked, even
  // where the inner system keeps marks.
  uint16_t HoldForReading(FileHandle handle) override { return inner_.HoldForReading(handle); }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override {
    return inner_.OpenReadWrite(path, handle);
  }
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    // Whatever calls the inner system makes on itself while it opens the output go to its own
    // methods, not to a wrapper's overrides.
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
  // The inherited default would clear the target and so report every link as no link.
  uint16_t LinkTarget(const std::string& path, std::string* target) override {
    return inner_.LinkTarget(path, target);
  }
  uint16_t MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  std::size_t MaxPath() const override { return inner_.MaxPath(); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override {
    return inner_.ResolveName(dos_name, host_path);
  }
  std::string FullName(std::string_view dos_name) override { return inner_.FullName(dos_name); }

 private:
  // Not owned: the inner file system must outlive this object.
  FileSystem& inner_;
};

}  // namespace kestrel
