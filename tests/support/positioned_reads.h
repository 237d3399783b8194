// What every real file layer must do with a read at a position: give the
// bytes there and leave the position of the reads in order where it was.
// Each layer's test writes the file on its own disk first.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file_system.h"

namespace kestrel::testing {

// `path` holds "0123456789"; the file is left open in *handle.
inline void ExpectPositionedReadsLeaveThePositionAlone(FileSystem& fs, const std::string& path,
                                                       FileHandle* handle) {
  FileHandle& h = *handle;
  ASSERT_EQ(fs.OpenRead(path, &h), 0);
  char buf[4] = {};
  std::size_t got = 0;
  ASSERT_EQ(fs.Read(h, buf, 2, &got), 0);
  ASSERT_EQ(fs.ReadAt(h, 6, buf, 4, &got), 0);
  EXPECT_EQ(std::string(buf, got), "6789");
  ASSERT_EQ(fs.Read(h, buf, 3, &got), 0);
  EXPECT_EQ(std::string(buf, got), "234");
  ASSERT_EQ(fs.ReadAt(h, 8, buf, 4, &got), 0);
  EXPECT_EQ(got, 2u) << "a read past the end gives what there is";
}

}  // namespace kestrel::testing
