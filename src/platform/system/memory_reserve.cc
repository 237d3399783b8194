#include "platform/system/memory_reserve.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kestrel {
namespace {

constexpr std::size_t kReserveBytes = 64 * 1024;
void* g_reserve = nullptr;

// operator new's handler: called when a request fails.
void GiveBackReserve() {
  std::free(g_reserve);
  g_reserve = nullptr;
  std::set_new_handler(nullptr);
}

}  // namespace

bool HoldMemoryReserve() {
  if (g_reserve == nullptr) g_reserve = std::malloc(kReserveBytes);
  if (g_reserve == nullptr) return false;
  // Touched, so that it is memory the process has, not only address space.
  std::memset(g_reserve, 0, kReserveBytes);
  std::set_new_handler(GiveBackReserve);
  return true;
}

}  // namespace kestrel
