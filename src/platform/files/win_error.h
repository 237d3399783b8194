// Maps a failed Win32 call to the DOS failure number of the same failure.
// Windows kept DOS's own codes for the first few dozen, so most pass
// through; this is the one place that knows the others.
#pragma once

#include <cstdint>

#include "platform/files/dos_error.h"

namespace kestrel {

uint16_t DosErrorFromWin32(uint32_t code, IoKind kind);

}  // namespace kestrel
