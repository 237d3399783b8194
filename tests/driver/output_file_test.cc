// The output buffer with and without writing behind: a failed write must
// name the same line either way, and the header's writes are never made
// behind.
#include "driver/output_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fake_file_system.h"
#include "support/locked_file_system.h"

namespace kestrel {
namespace {

struct Disk {
  testing::FakeFileSystem fake;
  testing::LockedFileSystem fs{fake};
  FileHandle handle = -1;
  Disk() { EXPECT_EQ(fs.Create("OUT.PAS", &handle), 0); }
};

// Commits 100-byte lines until one is refused; the line it was refused at.
int64_t LineRefused(OutputFile& out, uint16_t* err) {
  const std::string text(100, 'x');
  for (int64_t line = 1; line < 100; ++line) {
    std::memcpy(out.LineRoom(), text.data(), text.size());
    if ((*err = out.CommitLine(text.size(), line)) != 0) return line;
  }
  return 0;
}

TEST(OutputFile, AFailedWriteNamesTheLineThatFilledItsBuffer) {
  // 512 bytes take five lines of 100 and CR LF; the sixth finds it full.
  Disk now, behind;
  now.fake.write_error = behind.fake.write_error = 160;
  OutputFile in_place(now.fs, now.handle, 512, false), written_behind(behind.fs, behind.handle, 512, true);
  uint16_t err_now = 0, err_behind = 0;
  EXPECT_EQ(LineRefused(in_place, &err_now), 6);
  EXPECT_EQ(err_now, 160);
  EXPECT_FALSE(in_place.failed_behind_line());
  // Behind, the write is only taken up at the next full buffer, and names
  // the line that a run without it stops on.
  EXPECT_GT(LineRefused(written_behind, &err_behind), 6);
  EXPECT_EQ(err_behind, 160);
  EXPECT_EQ(written_behind.failed_behind_line(), 6);
  EXPECT_EQ(behind.fake.Contents("/work/OUT.PAS"), now.fake.Contents("/work/OUT.PAS"));
  EXPECT_EQ(in_place.Close(), 0);  // nothing more is written after a failure
  EXPECT_EQ(written_behind.Close(), 0);
}

TEST(OutputFile, TheHeaderIsWrittenInPlace) {
  Disk behind;
  behind.fake.write_error = 101;
  OutputFile out(behind.fs, behind.handle, 512, true);
  uint16_t err = 0;
  int lines = 0;
  while (err == 0 && lines < 20) {
    err = out.WriteLine(std::string(100, 'h'));  // a header line
    ++lines;
  }
  EXPECT_EQ(err, 101);
  EXPECT_EQ(lines, 6);  // the sixth does not fit beside five of 102
  EXPECT_FALSE(out.failed_behind_line());
  (void)out.Close();
}

}  // namespace
}  // namespace kestrel
