// A file is taken for one a front end wrote only where its mark is read in
// the file's first bytes, however short the reads that bring them.
#include "run/file_mark.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

TEST(FileMark, TheMarkIsLookedForInTheWholeHeadHoweverTheReadsCome) {
  constexpr std::string_view kMark = "<mark>";
  constexpr std::size_t kWithin = 32;
  const std::string before_end(kWithin - kMark.size(), '.');
  const struct {
    const char* why;
    std::string data;
    std::optional<std::size_t> read_piece;
    bool read_fails;
    bool marked;
  } cases[] = {
      {"at the start", "<mark> and more", std::nullopt, false, true},
      {"at the end of the head, one read", before_end + "<mark>", std::nullopt, false, true},
      {"at the end of the head, short reads", before_end + "<mark>", 5, false, true},
      {"at the end of the head, a byte a read", before_end + "<mark>", 1, false, true},
      {"past the head", before_end + ".<mark>", 5, false, false},
      {"none", "someone's notes", 5, false, false},
      {"an empty file", "", std::nullopt, false, false},
      {"a file that cannot be read", "<mark>", std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    fs.AddFile("/work/page.html", c.data);
    fs.read_piece = c.read_piece;
    if (c.read_fails) fs.read_error["/work/page.html"] = 161;
    EXPECT_EQ(CarriesMark(fs, "/work/page.html", kMark, kWithin), c.marked) << c.why;
    EXPECT_EQ(fs.open_handles(), 0) << c.why;
  }
  testing::FakeFileSystem fs;
  EXPECT_FALSE(CarriesMark(fs, "/work/none.html", kMark, kWithin));
}

}  // namespace
}  // namespace kestrel
