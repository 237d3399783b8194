// Every row of the errno-to-DOS table, under each kind of call: the number a
// user is shown and the exit code both come from it.
#include "platform/files/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kestrel {
namespace {

struct Row {
  int err;
  const char* name;
  uint16_t open, read, write, close;
};

TEST(DosErrorFromErrno, EveryRowUnderEveryKindOfCall) {
  const Row rows[] = {
      {ENOENT, "ENOENT", 2, 2, 2, 2},
      {ENOTDIR, "ENOTDIR", 3, 3, 3, 3},
      {ENAMETOOLONG, "ENAMETOOLONG", 3, 3, 3, 3},
      {ELOOP, "ELOOP", 3, 3, 3, 3},
      {EMFILE, "EMFILE", 4, 4, 4, 4},
      {ENFILE, "ENFILE", 4, 4, 4, 4},
      {EACCES, "EACCES", 5, 5, 5, 5},
      {EPERM, "EPERM", 5, 5, 5, 5},
      {EISDIR, "EISDIR", 5, 5, 5, 5},
      {ETXTBSY, "ETXTBSY", 5, 5, 5, 5},
      {EEXIST, "EEXIST", 5, 5, 5, 5},
      {EBADF, "EBADF", 6, 6, 6, 6},
      {ENOMEM, "ENOMEM", 8, 8, 8, 8},
      {EINVAL, "EINVAL", 12, 12, 12, 12},
      {EROFS, "EROFS", 150, 150, 150, 150},  // write-protected
      {ENXIO, "ENXIO", 152, 152, 152, 152},  // drive not ready
      {ENODEV, "ENODEV", 152, 152, 152, 152},
      {ENOSPC, "ENOSPC", 160, 160, 101, 101},  // disk full where data goes out
      {EDQUOT, "EDQUOT", 160, 160, 101, 101},
      {EFBIG, "EFBIG", 160, 160, 101, 101},
      {EPIPE, "EPIPE", 160, 160, 160, 160},  // device write fault
      {EIO, "EIO", 160, 161, 160, 160},      // read fault on reads
      {EOPNOTSUPP, "any other", 31, 161, 160, 160},
      {0, "no errno", 31, 161, 160, 160},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DosErrorFromErrno(r.err, IoKind::kOpen), r.open) << r.name << " on open";
    EXPECT_EQ(DosErrorFromErrno(r.err, IoKind::kRead), r.read) << r.name << " on read";
    EXPECT_EQ(DosErrorFromErrno(r.err, IoKind::kWrite), r.write) << r.name << " on write";
    EXPECT_EQ(DosErrorFromErrno(r.err, IoKind::kClose), r.close) << r.name << " on close";
  }
}

}  // namespace
}  // namespace kestrel
