// A block of memory set aside for the run's end: when memory runs out, the
// failure must still unwind and its end be shown, and both need a little.
#pragma once

namespace kestrel {

// Sets the block aside; the first memory request that fails gives it back
// and is tried again, and a failure after that throws std::bad_alloc, which
// then has memory to spare. False when not even the block can be had.
bool HoldMemoryReserve();

}  // namespace kestrel
