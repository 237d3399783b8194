// A file system that takes calls from two threads by making them one at a
// time, in front of one that does not: so that an in-process run can read
// ahead and write behind on the fake disk.
#pragma once

#include <mutex>

#include "platform/files/file_system.h"

namespace kestrel::testing {

// The lock covers one call, not a series: between two calls from one thread the other may get in.
// It holds only for callers that come through this object, so nothing should use the inner file
// system directly meanwhile, and the inner one must outlive this one.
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
  uint16_t Create(const std::string& path, FileHandle* handle) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Create(path, handle);
  }
  uint16_t Rename(const std::string& from, const std::string& to) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Rename(from, to);
  }
  uint16_t Remove(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Remove(path);
  }
  // The position moves with each read in order, so two threads reading one handle would each get
  // part of the bytes.
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Read(handle, buf, n, got);
  }
  // Locked although it leaves the position alone: the other thread may be writing or closing at
  // that moment.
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
  FileInfo Stat(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.Stat(path);
  }
  FileInfo StatHandle(FileHandle handle) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.StatHandle(handle);
  }
  bool ListDirectory(const std::string& path, std::vector<std::string>* names) override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.ListDirectory(path, names);
  }
  // The returned string is built before the lock is released.
  std::string CurrentDirectory() override {
    std::lock_guard<std::mutex> lock(mu_);
    return inner_.CurrentDirectory();
  }
  // Goes without the lock, so it suits an inner layer whose limit stays the same during a run.
  std::size_t MaxPath() const override { return inner_.MaxPath(); }
  // Answered here and not by the inner layer, because the lock is what makes it true.
  bool TakesCallsFromTwoThreads() const override { return true; }

 private:
  FileSystem& inner_;
  // Not recursive: an inner layer that called back into this object would hang.
  std::mutex mu_;
};

}  // namespace kestrel::testing
