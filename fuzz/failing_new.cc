/*
 * Replaces the global allocation operators so that one chosen allocation on the arming thread
 * fails. Each form of new goes through Take, which counts down a thread-local counter that
 * FailAllocationAt sets and StopFailingAllocations clears.
 */
#include "failing_new.h"

#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <new>

namespace kestrel::fuzz {
namespace {

thread_local std::size_t g_left = 0;  // allocations until the failing one; 0: none fails
thread_local bool g_reached = false;
thread_local bool g_unchecked = false;  // the leak checker is off

void* Take(std::size_t n, std::size_t align, bool nothrow) {
  // With g_left at 2, the first call leaves 1 and allocates; the second leaves 0 and fails. Since
  // 0 also means disarmed, later calls succeed again.
  if (g_left != 0 && --g_left == 0) {
    g_reached = true;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would pass for exhausted memory below.
  if (n == 0) n = 1;
  void* p = nullptr;
  if (align <= alignof(std::max_align_t)) {
    p = std::malloc(n);
  } else if (::posix_memalign(&p, align, n) != 0) {
    p = nullptr;
  }
  // Real exhaustion fails the same way but leaves g_reached unset.
  if (p == nullptr && !nothrow) throw std::bad_alloc();
  return p;
}

}  // namespace

// Call StopFailingAllocations on the same thread before arming again: the leak checker's disable
// calls nest per thread, and g_unchecked remembers just one.
void FailAllocationAt(std::size_t n) {
  g_left = n;
  g_reached = false;
  g_unchecked = n != 0;
  if (g_unchecked) __lsan_disable();
}

bool StopFailingAllocations() {
  g_left = 0;
  // An enable without a matching disable is fatal in LeakSanitizer, hence the guard.
  if (g_unchecked) __lsan_enable();
  g_unchecked = false;
  return g_reached;
}

}  // namespace kestrel::fuzz

using kestrel::fuzz::Take;

// Every form of the global operator new and delete, so that none of the
// sanitizer's own is linked beside them.
void* operator new(std::size_t n) { return Take(n, 0, false); }
void* operator new[](std::size_t n) { return Take(n, 0, false); }
// Passing true makes Take return null; an exception leaving a noexcept function would terminate
// the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Take(n, 0, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Take(n, 0, true); }
void* operator new(std::size_t n, std::align_val_t a) {
  return Take(n, static_cast<std::size_t>(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return Take(n, static_cast<std::size_t>(a), false);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Take(n, static_cast<std::size_t>(a), true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Take(n, static_cast<std::size_t>(a), true);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// free accepts posix_memalign blocks too, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
