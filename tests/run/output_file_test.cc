// The output buffer: a failed write names the line a run writing line by
// line would have stopped on.
#include "run/output_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

struct Disk {
  testing::FakeFileSystem fs;
  FileHandle handle = -1;
  Disk() {
    OpenedOutput opened;
    EXPECT_EQ(fs.OpenOutput("OUT.PAS", {}, &opened), 0);
    handle = opened.handle;
  }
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

// A failed write names the line whose bytes did not all reach the file,
// worked out from the bytes that did: the line a run writing line by line
// stops on, whatever buffer the failure was met in.
TEST(OutputFile, AFailedWriteNamesTheLineWhoseBytesFailed) {
  struct Case {
    const char* name;
    std::optional<std::size_t> disk_free;
    std::optional<uint16_t> write_error;
    int header_lines;
    int64_t line;  // the line named
  };
  // 512 bytes take five lines of 100 and CR LF; the sixth finds it full.
  const Case cases[] = {
      {"nothing written", std::nullopt, 160, 0, 1},
      {"full in the first buffer", 250, std::nullopt, 0, 3},
      {"full past the header", 250, std::nullopt, 1, 2},
      {"full in a later buffer", 1500, std::nullopt, 0, 15},
      {"full at a line end", 510, std::nullopt, 0, 6},
      {"full between CR and LF", 509, std::nullopt, 0, 5},
      {"full in the header", 50, std::nullopt, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Disk disk;
    OutputFile out(disk.fs, disk.handle, 512);
    disk.fs.disk_free = c.disk_free;
    disk.fs.write_error = c.write_error;
    uint16_t err = 0;
    for (int i = 0; i < c.header_lines && err == 0; ++i) err = out.WriteLine(std::string(100, 'h'));
    if (err == 0) (void)LineRefused(out, &err);
    if (err == 0) err = out.Flush();
    EXPECT_NE(err, 0);
    EXPECT_EQ(out.failed_line(), c.line);
    EXPECT_EQ(out.Close(), 0);  // nothing more is written after a failure
  }
}

}  // namespace
}  // namespace kestrel
