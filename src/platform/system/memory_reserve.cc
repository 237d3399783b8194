#include "platform/system/memory_reserve.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kestrel {
namespace {

constexpr std::size_t kReserveBytes = 64 * 1024;
// Taken by one handler alone: threads whose requests fail at once each call
// the handler, and only the first may free it.
std::atomic<void*> g_reserve{nullptr};

// operator new's handler: called when a request fails.
void GiveBackReserve() {
  std::free(g_reserve.exchange(nullptr));
  std::set_new_handler(nullptr);
}

}  // namespace

bool HoldMemoryReserve() {
  void* reserve = g_reserve.load();
  if (reserve == nullptr) {
    reserve = std::malloc(kReserveBytes);
    if (reserve == nullptr) return false;
    g_reserve.store(reserve);
  }
  // Touched, so that it is memory the process has, not only address space.
  std::memset(reserve, 0, kReserveBytes);
  std::set_new_handler(GiveBackReserve);
  return true;
}

}  // namespace kestrel
