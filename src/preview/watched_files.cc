#include "preview/watched_files.h"

#include <algorithm>

namespace kestrel::screens {

uint16_t WatchedFiles::Noted(uint16_t err, const FileHandle* handle) {
  if (err != 0) return err;
  FileInfo info;
  // The file is given back where no memory is left to note it.
  try {
    if (ForwardingFileSystem::StatHandle(*handle, &info) == 0 && info.exists) {
      const std::pair<uint64_t, uint64_t> id{info.device, info.inode};
      // Bounded by the tables a program can open: kept once each.
      if (std::find(read_.begin(), read_.end(), id) == read_.end()) read_.push_back(id);
    }
  } catch (...) {
    (void)ForwardingFileSystem::Close(*handle);
    throw;
  }
  return 0;
}

bool WatchedFiles::WasRead(const FileInfo& info) const {
  return info.exists &&
         std::find(read_.begin(), read_.end(),
                   std::pair<uint64_t, uint64_t>{info.device, info.inode}) != read_.end();
}

}  // namespace kestrel::screens
