#include "platform/files/win_error.h"

namespace kestrel {
namespace {

// Win32 codes (winerror.h) whose DOS number is not the code itself.
struct Translation {
  uint32_t win32;
  uint16_t dos;
};

// A full disk: a disk write error on a write or close, else a write fault.
constexpr uint16_t kDiskFullMark = 0xFFFF;

constexpr Translation kTranslations[] = {
    {14, kNotEnoughMemory},    // ERROR_OUTOFMEMORY: DOS's 14 is an unknown unit
    {39, kDiskFullMark},       // ERROR_HANDLE_DISK_FULL
    {80, kAccessDenied},       // ERROR_FILE_EXISTS
    {87, kInvalidAccessCode},  // ERROR_INVALID_PARAMETER
    {109, kDeviceWriteFault},  // ERROR_BROKEN_PIPE: the reader went away
    {112, kDiskFullMark},      // ERROR_DISK_FULL
    {123, kFileNotFound},      // ERROR_INVALID_NAME: no file has such a name
    {161, kPathNotFound},      // ERROR_BAD_PATHNAME
    {183, kAccessDenied},      // ERROR_ALREADY_EXISTS
    {206, kPathNotFound},      // ERROR_FILENAME_EXCED_RANGE
    {232, kDeviceWriteFault},  // ERROR_NO_DATA: the pipe is being closed
    {267, kPathNotFound},      // ERROR_DIRECTORY: a file where a directory was named
    {1392, kDeviceReadFault},  // ERROR_FILE_CORRUPT
    {1920, kAccessDenied},     // ERROR_CANT_ACCESS_FILE
    {1921, kPathNotFound},     // ERROR_CANT_RESOLVE_FILENAME
};

// Codes 19 (ERROR_WRITE_PROTECT) to 31 (ERROR_GEN_FAILURE) are the device
// errors 0 to 12, which DOS reports from kDiskWriteProtected up.
constexpr uint32_t kFirstDeviceError = 19;
constexpr uint32_t kLastDeviceError = 31;
constexpr uint16_t kDeviceErrorBase = kDiskWriteProtected;

bool PassesThrough(uint32_t code) {
  return (code >= 1 && code <= 36) || (code >= 50 && code <= 60);
}

}  // namespace

uint16_t DosErrorFromWin32(uint32_t code, IoKind kind) {
  for (const Translation& t : kTranslations) {
    if (t.win32 != code) continue;
    if (t.dos != kDiskFullMark) return t.dos;
    return kind == IoKind::kWrite || kind == IoKind::kClose ? kDiskWriteError : kDeviceWriteFault;
  }
  if (code >= kFirstDeviceError && code <= kLastDeviceError) {
    return static_cast<uint16_t>(kDeviceErrorBase + (code - kFirstDeviceError));
  }
  if (PassesThrough(code)) return static_cast<uint16_t>(code);
  return UnlistedFailure(kind);
}

// ERROR_BROKEN_PIPE and ERROR_NO_DATA, which the table gives 160.
bool ReaderGoneWin32(uint32_t code) { return code == 109 || code == 232; }

}  // namespace kestrel
