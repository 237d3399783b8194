// One survey at a time writes a tree of its own (--out, --html): an empty
// lock file in the tree, opened as every output is and held open while the
// survey runs, so that a second survey is refused (32) before it writes a
// byte, rather than each of its programs failing on the other's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace kestrel::survey {

inline constexpr std::string_view kLockName = ".kestrel-survey-lock";

class TreeLocks {
 public:
  explicit TreeLocks(FileSystem& fs) : fs_(fs) {}
  ~TreeLocks();
  TreeLocks(const TreeLocks&) = delete;
  TreeLocks& operator=(const TreeLocks&) = delete;

  // Holds the lock of the tree `folder` until the end: 0, 32 where another
  // survey holds it, 5 where a file of the lock's name holds bytes (not the
  // survey's: kept), or the failure of the open.
  [[nodiscard]] uint16_t Take(const std::string& folder);

 private:
  FileSystem& fs_;
  std::vector<FileHandle> held_;
};

}  // namespace kestrel::survey
