// Maps a failed Win32 call to the DOS failure number of the same failure.
// Windows kept DOS's own codes for the first few dozen, so most pass
// through; this is the one place that knows the others.
#pragma once

#include <cstdint>

#include "platform/files/dos_error.h"

namespace kestrel {

uint16_t DosErrorFromWin32(uint32_t code, IoKind kind);

// Whether a failed write says that the stream's reader has gone away
// (ERROR_BROKEN_PIPE, or ERROR_NO_DATA while the pipe is being closed),
// which its failure number does not tell from a device fault.
bool ReaderGoneWin32(uint32_t code);

}  // namespace kestrel
