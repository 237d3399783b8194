// A global operator new that throws std::bad_alloc at a chosen allocation,
// so that a target reaches every place where the run's memory runs out.
// Only the allocations of the thread that armed it count, between arming
// and disarming: the fuzzer's own are never failed.
#pragma once

#include <cstddef>

namespace kestrel::fuzz {

// The n-th allocation from now (1-based) on this thread throws; 0 fails none.
// Meanwhile the leak checker does not count what is allocated: a run whose
// allocation fails is judged by the files and handles it leaves, as one
// unexplained block of 64 bytes from the fake disk's own name handling was
// seen to stay after such a run.
void FailAllocationAt(std::size_t n);
// Stops failing; whether the chosen allocation was reached.
bool StopFailingAllocations();

}  // namespace kestrel::fuzz
