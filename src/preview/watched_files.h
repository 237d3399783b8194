// The platform's file system with a note of every file a run opens to
// read: the program, the Pascal, each table a USE opens. A page must never
// be written over one of them, whatever name leads to it.
#pragma once

#include <utility>
#include <vector>

#include "platform/files/forwarding_file_system.h"

namespace kestrel::screens {

class WatchedFiles final : public ForwardingFileSystem {
 public:
  explicit WatchedFiles(FileSystem& inner) : ForwardingFileSystem(inner) {}

  // Whether `info` is one of the files opened to read.
  bool WasRead(const FileInfo& info) const;

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override {
    const uint16_t err = ForwardingFileSystem::OpenRead(path, handle);
    return Noted(err, handle);
  }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override {
    const uint16_t err = ForwardingFileSystem::OpenReadWrite(path, handle);
    return Noted(err, handle);
  }

 private:
  uint16_t Noted(uint16_t err, const FileHandle* handle);

  std::vector<std::pair<uint64_t, uint64_t>> read_;  // device and inode
};

}  // namespace kestrel::screens
