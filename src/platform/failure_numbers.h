// The failure numbers that the code names: DOS error codes, run-time I/O
// errors and the toolkit's own. Every layer takes them from here, and the
// failure-text table (run/failure_text.cc) is keyed by them, so that each
// number is written once.
#pragma once

#include <cstdint>

namespace kestrel {

// DOS error codes.
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kTooManyOpenFiles = 4;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kInvalidHandle = 6;
inline constexpr uint16_t kNotEnoughMemory = 8;
inline constexpr uint16_t kInvalidAccessCode = 12;
inline constexpr uint16_t kGeneralFailure = 31;
inline constexpr uint16_t kSharingViolation = 32;

// Run-time I/O errors; 150 to 162 are the device errors 0 to 12.
inline constexpr uint16_t kDiskWriteError = 101;
inline constexpr uint16_t kDiskWriteProtected = 150;
inline constexpr uint16_t kDriveNotReady = 152;
inline constexpr uint16_t kDeviceWriteFault = 160;
inline constexpr uint16_t kDeviceReadFault = 161;

// Run-time errors and the toolkit's failures.
inline constexpr uint16_t kHeapOverflow = 203;
inline constexpr uint16_t kNotDbase = 210;
inline constexpr uint16_t kBadFieldType = 211;
inline constexpr uint16_t kEndOfFile = 213;
inline constexpr uint16_t kNoDatabase = 215;
inline constexpr uint16_t kInsufficientMemory = 217;
inline constexpr uint16_t kInvalidParameter = 220;

}  // namespace kestrel
