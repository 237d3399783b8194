// An open file as the file layer hands it out, and what is known of a file.
#pragma once

#include <cstdint>

namespace kestrel {

using FileHandle = int;

struct FileInfo {
  bool exists = false;
  bool is_directory = false;
  bool is_regular = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;  // bytes, for a regular file
};

// Whether two existing files are one, whatever names lead to them.
inline bool SameFile(const FileInfo& a, const FileInfo& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace kestrel
