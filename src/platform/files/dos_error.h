// Maps a failed POSIX call to the DOS failure number that the same failure
// would give on DOS (dos_error.cc, built for POSIX systems only). This is the
// one place that knows errno values.
#pragma once

#include <cstdint>

#include "platform/failure_numbers.h"

namespace kestrel {

enum class IoKind { kOpen, kRead, kWrite, kClose };

uint16_t DosErrorFromErrno(int err, IoKind kind);

// Whether a failed write says that the stream's reader has gone away (a
// closed pipe), which its failure number does not tell from a device fault.
bool ReaderGoneErrno(int err);

// The number of a failure that no table names: a read fault, a general
// failure of an open, a write fault otherwise.
constexpr uint16_t UnlistedFailure(IoKind kind) {
  return kind == IoKind::kRead ? kDeviceReadFault
                               : (kind == IoKind::kOpen ? kGeneralFailure : kDeviceWriteFault);
}

}  // namespace kestrel
