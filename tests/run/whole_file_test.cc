// A file written whole or not at all: it is given its name only once every
// byte is written and the part is closed, and a failure on the way leaves
// no part and the older file as it was.
#include "run/whole_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

const std::string kPath = "/work/out.json";
const std::string kPart = kPath + std::string(kPartSuffix);
const std::string kOld = "the old records\n";

TEST(WholeFile, TheFileTakesItsPlaceWhenWholeAndNotBefore) {
  testing::FakeFileSystem fs;
  fs.AddFile(kPath, kOld);
  const std::string big(100 * 1024, 'x');  // more than one piece
  {
    WholeFile file(fs, kPath);
    ASSERT_EQ(file.Open(), 0);
    ASSERT_EQ(file.Append("first\n"), 0);
    ASSERT_EQ(file.Append(big), 0);
    EXPECT_EQ(fs.Contents(kPath), kOld);
    ASSERT_EQ(file.Commit(), 0);
  }
  EXPECT_EQ(fs.Contents(kPath), "first\n" + big);
  EXPECT_FALSE(fs.Exists(kPart));
  EXPECT_EQ(fs.open_handles(), 0);
  // A suffix of its own names its part.
  WholeFile page(fs, "/work/p.html", ".own-part");
  ASSERT_EQ(page.Open(), 0);
  EXPECT_TRUE(fs.Exists("/work/p.html.own-part"));
}

TEST(WholeFile, AFailedWriteOrCloseDropsThePartAndKeepsTheOldFile) {
  const std::string big(100 * 1024, 'x');
  const struct {
    const char* why;
    std::function<void(testing::FakeFileSystem&)> fault;
    std::string bytes;
    uint16_t failure;
  } cases[] = {
      {"a full disk at the end", [](auto& fs) { fs.disk_free = 10; }, "more than ten bytes", 101},
      {"a full disk on the way", [](auto& fs) { fs.disk_free = 10; }, big, 101},
      {"a failed write", [](auto& fs) { fs.write_error = 160; }, "records", 160},
      {"a failed close", [](auto& fs) { fs.close_error[kPart] = 160; }, "records", 160},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    fs.AddFile(kPath, kOld);
    c.fault(fs);
    WholeFile file(fs, kPath);
    ASSERT_EQ(file.Open(), 0) << c.why;
    const uint16_t appended = file.Append(c.bytes);
    // Once failed, the file takes nothing more.
    if (appended != 0) {
      EXPECT_EQ(appended, c.failure) << c.why;
      EXPECT_EQ(file.Append("more"), c.failure) << c.why;
    }
    EXPECT_EQ(file.Commit(), c.failure) << c.why;
    EXPECT_EQ(fs.Contents(kPath), kOld) << c.why;
    EXPECT_FALSE(fs.Exists(kPart)) << c.why;
    EXPECT_EQ(fs.open_handles(), 0) << c.why;
  }
}

// A part this run made is removed when a step after its open fails; one
// that another run turns out to write stays for that run.
TEST(WholeFile, APartMadeButNotUsableIsRemovedUnlessAnotherRunHasIt) {
  const struct {
    const char* why;
    std::function<void(testing::FakeFileSystem&)> fault;
    uint16_t failure;
    bool part_left;
  } cases[] = {
      {"its status fails",
       [](auto& fs) {
         for (FileHandle h = 0; h < 100; ++h) fs.stat_error[h] = 6;
       },
       6, false},
      {"another run writes it", [](auto& fs) { fs.held_by_another_run.insert(kPart); }, 32, true},
  };
  for (const auto& c : cases) {
    testing::FakeFileSystem fs;
    fs.AddFile(kPath, kOld);
    c.fault(fs);
    WholeFile file(fs, kPath);
    EXPECT_EQ(file.Open(), c.failure) << c.why;
    EXPECT_EQ(fs.Exists(kPart), c.part_left) << c.why;
    EXPECT_EQ(fs.Contents(kPath), kOld) << c.why;
    EXPECT_EQ(fs.open_handles(), 0) << c.why;
  }
}

TEST(WholeFile, OneNeverCommittedLeavesNoPart) {
  testing::FakeFileSystem fs;
  fs.AddFile(kPath, kOld);
  {
    WholeFile file(fs, kPath);
    ASSERT_EQ(file.Open(), 0);
    ASSERT_EQ(file.Append("half"), 0);
  }
  EXPECT_EQ(fs.Contents(kPath), kOld);
  EXPECT_FALSE(fs.Exists(kPart));
  EXPECT_EQ(fs.open_handles(), 0);
}

}  // namespace
}  // namespace kestrel
