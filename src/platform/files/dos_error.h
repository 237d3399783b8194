// Maps a failed POSIX call to the DOS failure number that the same failure
// would give on DOS (dos_error.cc, built for POSIX systems only). This is the
// one place that knows errno values.
#pragma once

#include <cstdint>

namespace kestrel {

enum class IoKind { kOpen, kRead, kWrite, kClose };

uint16_t DosErrorFromErrno(int err, IoKind kind);

// The number of a failure that no table names: a read fault, a general
// failure of an open, a write fault otherwise.
constexpr uint16_t UnlistedFailure(IoKind kind) {
  return kind == IoKind::kRead ? 161 : (kind == IoKind::kOpen ? 31 : 160);
}

// Failure numbers the run uses by name.
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kSharingViolation = 32;
inline constexpr uint16_t kDiskWriteError = 101;

}  // namespace kestrel
