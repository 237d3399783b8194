// All of a buffer through a Win32 write that takes a DWORD count and may
// write less than asked: piece by piece, until it is written or a call fails.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace kestrel {

// `write_some(offset, count, &written)` makes one call and is false when it
// failed; `failed(GetLastError())` then gives the result. A call that writes
// nothing ends the loop with `stalled`. `*done` counts the units written.
template <typename WriteSome, typename Failed>
uint16_t WriteAll(std::size_t total, DWORD piece, uint16_t stalled, std::size_t* done,
                  WriteSome write_some, Failed failed) {
  *done = 0;
  while (*done < total) {
    std::size_t left = total - *done;
    DWORD count = left > piece ? piece : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!write_some(*done, count, &written)) return failed(::GetLastError());
    if (written == 0) return stalled;
    *done += written;
  }
  return 0;
}

}  // namespace kestrel
