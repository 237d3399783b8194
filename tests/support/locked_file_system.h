// A file system that takes calls from two threads by making them one at a
// time, in front of one that does not: so that an in-process run can read
// ahead and write behind on the fake disk.
#pragma once

#include <mutex>

#include "platform/files/file_system.h"

namespace kestrel::testing {

class LockedFileSystem final : public FileSystem {
 public:
  explicit LockedFileSystem(FileSystem& inner) : inner_(inner) {}

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.OpenRead(path, handle);
  }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.OpenReadWrite(path, handle);
  }
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.OpenOutput(path, guard, opened);
  }
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Read(handle, buf, n, got);
  }
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.ReadAt(handle, offset, buf, n, got);
  }
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Write(handle, buf, n, written);
  }
  uint16_t Close(FileHandle handle) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Close(handle);
  }
  uint16_t Stat(const std::string& path, FileInfo* info) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Stat(path, info);
  }
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.StatHandle(handle, info);
  }
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.ListDirectory(path, names);
  }
  std::string CurrentDirectory() override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.CurrentDirectory();
  }
  std::size_t MaxPath() const override { return inner_.MaxPath(); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.ResolveName(dos_name, host_path);
  }
  std::string FullName(std::string_view dos_name) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.FullName(dos_name);
  }
  bool TakesCallsFromTwoThreads() const override { return true; }

 private:
  FileSystem& inner_;
  std::mutex mu_;
};

}  // namespace kestrel::testing
