#include "platform/files/dos_error.h"

#include <cerrno>

namespace kestrel {

uint16_t DosErrorFromErrno(int err, IoKind kind) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return 5;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    case EINVAL:
      return 12;
    case EROFS:
      return 150;  // write-protected
    case ENXIO:
    case ENODEV:
      return 152;  // drive not ready
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      if (kind == IoKind::kWrite || kind == IoKind::kClose) return 101;
      return 160;
    case EPIPE:
      return 160;  // device write fault
    case EIO:
      return kind == IoKind::kRead ? 161 : 160;
    default:
      return UnlistedFailure(kind);
  }
}

}  // namespace kestrel
