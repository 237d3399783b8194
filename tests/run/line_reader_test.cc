// The line model over raw bytes, for every block size from one byte up, so
// that a line end split across two blocks is met everywhere.
#include "run/line_reader.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

std::vector<std::string> Lines(const std::string& bytes, std::size_t block) {
  testing::FakeFileSystem fs;
  fs.AddFile("/work/IN.PRG", bytes);
  FileHandle h;
  EXPECT_EQ(fs.OpenRead("IN.PRG", &h), 0);
  LineReader reader(fs, h, nullptr, block);
  std::vector<std::string> lines;
  LineText line;
  while (reader.Next(line)) lines.push_back(line.str());
  EXPECT_EQ(reader.error(), 0);
  return lines;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineReader, DosTextModel) {
  const std::string l300(300, 'x');
  const Case cases[] = {
      {"empty", "", {}},
      {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
      {"last line without end", "A\r\nB", {"A", "B"}},
      {"empty second line", "A\r\n\r\n", {"A", ""}},
      {"CR LF alone", "\r\n", {""}},
      {"lone CR ends a line", "A\rB\r", {"A", "B"}},
      {"LF after CR once only", "A\r\n\nB\r\n", {"A", "\nB"}},
      {"CR-ended input keeps a later LF", "A\rB\nC\r\n", {"A", "B\nC"}},
      {"300 characters cut to 255", l300 + "\r\nNEXT\r\n", {l300.substr(0, 255), "NEXT"}},
      {"Ctrl-Z ends line and input",
       "A\r\nB\x1A"
       "C\r\n",
       {"A", "B"}},
      {"Ctrl-Z at a line start adds no line",
       "A\r\n\x1A"
       "B",
       {"A"}},
      {"Ctrl-Z in a skipped tail",
       l300 + "\x1A"
              "\r\nX",
       {l300.substr(0, 255)}},
      {"NUL is a character", std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
      // LF-ended input: the first line end decides.
      {"LF lines", "A\nB\n", {"A", "B"}},
      {"LF lines without final end", "A\nB", {"A", "B"}},
      {"LF input still takes CR LF and CR", "A\nB\r\nC\rD", {"A", "B", "C", "D"}},
      {"LF input, empty lines", "\n\nA\n", {"", "", "A"}},
      {"first line end in a skipped tail", l300 + "\nB\nC", {l300.substr(0, 255), "B", "C"}},
      {"Ctrl-Z before any line end", "A\x1A\nB\n", {"A"}},
  };
  for (const Case& c : cases) {
    for (std::size_t block : {1u, 2u, 3u, 7u, 64u, 256u, 1u << 20}) {
      EXPECT_EQ(Lines(c.bytes, block), c.lines) << c.what << ", block " << block;
    }
  }
}

TEST(LineReader, ReadFailureIsReported) {
  testing::FakeFileSystem fs;
  fs.AddFile("/work/IN.PRG", "A\r\nB\r\nC\r\n");
  fs.read_error["/work/IN.PRG"] = 161;
  fs.read_error_after = 4;
  FileHandle h;
  ASSERT_EQ(fs.OpenRead("IN.PRG", &h), 0);
  LineReader reader(fs, h, nullptr, 2);
  LineText line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.str(), "A");
  EXPECT_FALSE(reader.Next(line));  // B was cut off by the failure, not returned
  EXPECT_EQ(reader.error(), 161);
}

}  // namespace
}  // namespace kestrel
