#include "survey/tree_lock.h"

namespace kestrel::survey {
namespace {

// The lock file is empty: one with bytes in it is someone's.
bool KeepsAnyBytes(const unsigned char*, std::size_t, uint64_t size) { return size > 0; }

}  // namespace

TreeLocks::~TreeLocks() {
  for (FileHandle handle : held_) (void)fs_.Close(handle);
}

uint16_t TreeLocks::Take(const std::string& folder) {
  OutputGuard guard;
  guard.keeps = KeepsAnyBytes;
  guard.head_bytes = 1;
  OpenedOutput opened;
  const std::string path = folder + "/" + std::string(kLockName);
  if (uint16_t err = fs_.OpenOutput(path, guard, &opened)) return err;
  held_.push_back(opened.handle);
  return 0;
}

}  // namespace kestrel::survey
