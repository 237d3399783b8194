// The line model over raw bytes, for every block size from one byte up, so
// that a line end split across two blocks is met everywhere.
#include "run/line_reader.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

// The lines as Next gives them; ForEachLine, the run's way, must give the
// same.
std::vector<std::string> Lines(const std::string& bytes, std::size_t block) {
  std::vector<std::string> by_next, by_each;
  for (bool each : {false, true}) {
    testing::FakeFileSystem fs;
    fs.AddFile("/work/IN.PRG", bytes);
    FileHandle h;
    EXPECT_EQ(fs.OpenRead("IN.PRG", &h), 0);
    LineReader reader(fs, h, nullptr, block);
    if (each) {
      reader.ForEachLine([&](LineText line) { by_each.push_back(line.str()); });
    } else {
      LineText line;
      while (reader.Next(line)) by_next.push_back(line.str());
    }
    EXPECT_EQ(reader.error(), 0);
  }
  EXPECT_EQ(by_each, by_next) << "ForEachLine and Next agree";
  return by_next;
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
      {"Ctrl-Z before any line end", "A\x1A\nB\n", {"A"}},
      {"a stray LF in line 1 of a CR LF file",
       "* A\nB\r\n@ 05,10 SAY \"x\ny\"\r\n",
       {"* A\nB", "@ 05,10 SAY \"x\ny\""}},
      {"as many lone LFs as CRs", "A\rB\nC", {"A", "B\nC"}},
      {"lone LFs after a Ctrl-Z are not counted", "A\rB\x1A\n\n\n", {"A", "B"}},
  };
  for (const Case& c : cases) {
    for (std::size_t block : {1u, 2u, 3u, 7u, 64u, 256u, 1u << 20}) {
      EXPECT_EQ(Lines(c.bytes, block), c.lines) << c.what << ", block " << block;
    }
  }
}

// Lines of every length from 0 to 130, so that line ends fall everywhere in
// the windows the reader scans at once and some lines span windows without
// a CR; the last line has no end, and its block is shorter than the one
// before it, whose CRs must not be taken from beyond the block's end.
TEST(LineReader, LinesOfEveryLengthAcrossScanWindows) {
  std::string bytes;
  std::vector<std::string> lines;
  for (std::size_t n = 0; n <= 130; ++n) {
    lines.push_back(std::string(n, static_cast<char>('a' + n % 26)));
    bytes += lines.back() + (n % 3 == 0 ? "\r" : "\r\n");
  }
  lines.push_back("END");
  bytes += "END";
  for (std::size_t block : {1u, 5u, 63u, 64u, 65u, 200u, 4096u, 1u << 20}) {
    EXPECT_EQ(Lines(bytes, block), lines) << "block " << block;
  }
}

// LF-ended input, read in blocks that hold the whole first part that the
// model is decided from.
TEST(LineReader, LfModel) {
  const std::string l300(300, 'x');
  const Case cases[] = {
      {"LF lines", "A\nB\n", {"A", "B"}},
      {"LF lines without final end", "A\nB", {"A", "B"}},
      {"LF input still takes CR LF and CR", "A\nB\nC\r\nD\rE\n", {"A", "B", "C", "D", "E"}},
      {"LF input, empty lines", "\n\nA\n", {"", "", "A"}},
      {"a stray CR in line 1 of an LF file", "A\rB\nC\nD\n", {"A", "B", "C", "D"}},
      {"first line end in a skipped tail", l300 + "\nB\nC", {l300.substr(0, 255), "B", "C"}},
  };
  for (const Case& c : cases) {
    for (std::size_t block : {512u, 1u << 20}) {
      EXPECT_EQ(Lines(c.bytes, block), c.lines) << c.what << ", block " << block;
    }
  }
}

// Only the first block decides, and the model then holds for the whole
// file, past every block boundary.
TEST(LineReader, FirstBlockDecidesForTheWholeFile) {
  const struct {
    const char* what;
    std::string bytes;
    std::size_t block;
    std::vector<std::string> lines;
  } cases[] = {
      {"lone LFs after the first block do not count",
       "A\r\nB\nC\nD\nE\n",
       4,
       {"A", "B\nC\nD\nE\n"}},
      {"CRs after the first block do not count", "A\nB\nC\r\r\r\r", 4, {"A", "B", "C", "", "", ""}},
      {"a CR LF split by the block end is one line end",
       "\n\nA\r\nB\nC",
       4,
       {"", "", "A", "B", "C"}},
      {"the LF of a CR LF split by the block end is not counted",
       "A\n\r\nB\nC\n",
       3,
       {"A\n", "B\nC\n"}},
      {"a first block cut short by a Ctrl-Z", "\n\x1A\r\r\r", 4, {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(c.bytes, c.block), c.lines) << c.what;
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
