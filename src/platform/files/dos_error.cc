/*
 * Sorts errno values into DOS failure numbers with one switch, where the kind of call matters only
 * for exhausted space, EIO and unlisted values.
 */
#include "platform/files/dos_error.h"

#include <cerrno>

namespace kestrel {

uint16_t DosErrorFromErrno(int err, IoKind kind) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOMEM:
      return kNotEnoughMemory;
    case EINVAL:
      return kInvalidAccessCode;
    case EROFS:
      return kDiskWriteProtected;
    case ENXIO:
    case ENODEV:
      return kDriveNotReady;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      // A close counts as a write because some systems report a full disk or quota only then.
      if (kind == IoKind::kWrite || kind == IoKind::kClose) return kDiskWriteError;
      return kDeviceWriteFault;
    case EPIPE:
      return kDeviceWriteFault;
    case EIO:
      return kind == IoKind::kRead ? kDeviceReadFault : kDeviceWriteFault;
    default:
      return UnlistedFailure(kind);
  }
}

// Must be asked of the errno itself, since EPIPE and a failed write's EIO both map to
// kDeviceWriteFault.
bool ReaderGoneErrno(int err) { return err == EPIPE; }

}  // namespace kestrel
