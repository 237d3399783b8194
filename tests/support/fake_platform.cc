/*
 * Allocate and Free move live by one each way, so a leaked block leaves it above zero.
 */
#include "support/fake_platform.h"

#include <cstdlib>

namespace kestrel::testing {

void* FakeMemory::Allocate(std::size_t bytes) {
  if (fail) return nullptr;
  ++live;
  return std::malloc(bytes);
}

void FakeMemory::Free(void* block) {
  if (block == nullptr) return;
  --live;
  std::free(block);
}

}  // namespace kestrel::testing
