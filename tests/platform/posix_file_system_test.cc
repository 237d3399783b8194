// The POSIX file layer on a real disk, in a fresh directory of its own: the
// one operation that opens the output, read-only files, the identity of
// files and devices, positioned reads, status calls, listings and the mark
// that keeps two runs off one output.
#include "platform/files/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"
#include "support/positioned_reads.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kestrel-posix-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
  }
  void TearDown() override {
    std::vector<std::string> names;
    if (fs_.ListDirectory(dir_, &names) == 0) {
      for (const std::string& n : names) ::unlink((dir_ + n).c_str());
    }
    ::rmdir(dir_.c_str());
  }
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod((dir_ + name).c_str(), mode), 0);
  }
  std::string Get(const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  FileInfo StatOf(const std::string& path) {
    FileInfo info;
    EXPECT_EQ(fs_.Stat(path, &info), 0) << path;
    return info;
  }

  PosixFileSystem fs_;
  std::string dir_;
};

const OutputGuard kKeepTables{{}, KeepsAsTable, kHeaderReadSize};

TEST_F(PosixFileSystemTest, TheOutputIsCutOnlyOnceItsChecksPass) {
  Put("OUT.PAS", "old bytes");
  const std::string table = testing::DbaseIIITable({{"NAME", 'C', 10}}, 1);
  Put("T.DBF", table);
  FileHandle in = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "OUT.PAS", &in), 0);
  OpenedOutput opened;
  EXPECT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", OutputGuard{{in}}, &opened), 5);
  EXPECT_EQ(opened.step, OutputStep::kCompare) << "the input is never the output";
  ASSERT_EQ(fs_.Close(in), 0);
  EXPECT_EQ(fs_.OpenOutput(dir_ + "T.DBF", kKeepTables, &opened), 5);
  EXPECT_EQ(opened.step, OutputStep::kCompare) << "a table is never the output";
  EXPECT_EQ(Get("T.DBF"), table);
  EXPECT_EQ(Get("OUT.PAS"), "old bytes");

  ASSERT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", kKeepTables, &opened), 0);
  EXPECT_EQ(opened.step, OutputStep::kDone);
  EXPECT_TRUE(SameFile(opened.info, StatOf(dir_ + "OUT.PAS")));
  EXPECT_EQ(opened.info.size, 0u);
  EXPECT_EQ(Get("OUT.PAS"), "");
  std::size_t written = 0;
  ASSERT_EQ(fs_.Write(opened.handle, "new", 3, &written), 0);
  ASSERT_EQ(fs_.Close(opened.handle), 0);
  EXPECT_EQ(Get("OUT.PAS"), "new");

  ::umask(0777);  // a file made new is the run's own, whatever the umask
  const uint16_t made = fs_.OpenOutput(dir_ + "NEW.PAS", kKeepTables, &opened);
  ::umask(022);
  ASSERT_EQ(made, 0) << "a missing file is made";
  EXPECT_EQ(fs_.Write(opened.handle, "x", 1, &written), 0);
  ASSERT_EQ(fs_.Close(opened.handle), 0);
  EXPECT_TRUE(StatOf(dir_ + "NEW.PAS").is_regular);
}

// A file is read-only, for every user, only when it has no write bit at
// all: one that its group or others may write is written, as root too.
TEST_F(PosixFileSystemTest, ReadOnlyMeansNoWriteBitAtAll) {
  struct Case {
    mode_t mode;
    uint16_t want;
    bool root_only;  // another user's kernel refuses a bit that is not its own
  };
  const Case cases[] = {{0444, 5, false}, {0400, 5, false}, {0000, 5, true},
                        {0644, 0, false}, {0464, 0, true},  {0446, 0, true}};
  for (const Case& c : cases) {
    if (c.root_only && ::geteuid() != 0) continue;
    Put("RO.DBF", "table", c.mode);
    OpenedOutput opened;
    EXPECT_EQ(fs_.OpenOutput(dir_ + "RO.DBF", {}, &opened), c.want) << std::oct << c.mode;
    if (opened.step == OutputStep::kDone) {
      EXPECT_EQ(fs_.Close(opened.handle), 0);
    }
    FileHandle h = -1;
    EXPECT_EQ(fs_.OpenReadWrite(dir_ + "RO.DBF", &h), c.want) << std::oct << c.mode;
    if (c.want == 0) {
      EXPECT_EQ(fs_.Close(h), 0);
    } else {
      EXPECT_EQ(Get("RO.DBF"), "table") << std::oct << c.mode;
    }
    ::unlink((dir_ + "RO.DBF").c_str());
  }
}

TEST_F(PosixFileSystemTest, FilesAreOneByDeviceAndInode) {
  Put("A.PRG", "a");
  ASSERT_EQ(::link((dir_ + "A.PRG").c_str(), (dir_ + "B.PRG").c_str()), 0);
  struct stat st;
  ASSERT_EQ(::stat((dir_ + "A.PRG").c_str(), &st), 0);
  const FileInfo a = StatOf(dir_ + "A.PRG");
  EXPECT_EQ(a.device, static_cast<uint64_t>(st.st_dev));
  EXPECT_EQ(a.inode, static_cast<uint64_t>(st.st_ino));
  EXPECT_TRUE(SameFile(a, StatOf(dir_ + "B.PRG")));
  FileHandle null = -1;
  ASSERT_EQ(fs_.OpenRead("/dev/null", &null), 0);
  FileInfo device;
  ASSERT_EQ(fs_.StatHandle(null, &device), 0);
  EXPECT_FALSE(device.is_regular);
  EXPECT_NE(device.device, a.device);
  FileInfo other = a;
  other.device = device.device;
  EXPECT_FALSE(SameFile(a, other)) << "one inode number on two devices is two files";
  ASSERT_EQ(fs_.Close(null), 0);
}

TEST_F(PosixFileSystemTest, PositionedReadsLeaveThePositionAlone) {
  Put("T.DBF", "0123456789");
  FileHandle h = -1;
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectPositionedReadsLeaveThePositionAlone(fs_, dir_ + "T.DBF", &h));
  EXPECT_EQ(fs_.Close(h), 0);
}

// The mark is held by the open output: a second open of it, as by another
// run, is refused with 32 until the first is closed. A device is shared.
TEST_F(PosixFileSystemTest, AnOutputBeingWrittenIsASharingViolation) {
  Put("OUT.PAS", "first run's bytes");
  OpenedOutput first, second;
  ASSERT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &first), 0);
  std::size_t written = 0;
  ASSERT_EQ(fs_.Write(first.handle, "kept", 4, &written), 0);
  EXPECT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &second), 32);
  EXPECT_EQ(second.step, OutputStep::kLock);
  EXPECT_EQ(Get("OUT.PAS"), "kept") << "the refused open cut nothing";
  ASSERT_EQ(fs_.Close(first.handle), 0);
  ASSERT_EQ(fs_.OpenOutput(dir_ + "OUT.PAS", {}, &second), 0);
  ASSERT_EQ(fs_.Close(second.handle), 0);

  ASSERT_EQ(fs_.OpenOutput("/dev/null", {}, &first), 0);
  ASSERT_EQ(fs_.OpenOutput("/dev/null", {}, &second), 0);
  EXPECT_EQ(fs_.Close(first.handle), 0);
  EXPECT_EQ(fs_.Close(second.handle), 0);
}

// A program a run reads is never cut under it by a run that names it as
// its output; a program another run writes is not read meanwhile.
TEST_F(PosixFileSystemTest, AFileHeldForReadingIsNoOutputAndTheOtherWayRound) {
  Put("X.TXT", "a program being read\r\n");
  FileHandle in = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "X.TXT", &in), 0);
  ASSERT_EQ(fs_.HoldForReading(in), 0);
  OpenedOutput out;
  EXPECT_EQ(fs_.OpenOutput(dir_ + "X.TXT", {}, &out), 32);
  EXPECT_EQ(Get("X.TXT"), "a program being read\r\n");
  ASSERT_EQ(fs_.Close(in), 0);

  ASSERT_EQ(fs_.OpenOutput(dir_ + "X.TXT", {}, &out), 0);
  FileHandle reader = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "X.TXT", &reader), 0);
  EXPECT_EQ(fs_.HoldForReading(reader), 32);
  ASSERT_EQ(fs_.Close(reader), 0);
  ASSERT_EQ(fs_.Close(out.handle), 0);
}

TEST_F(PosixFileSystemTest, StatusAndListingsTellMissingFromFailed) {
  Put("F.PRG", "x");
  FileInfo info;
  EXPECT_EQ(fs_.Stat(dir_ + "NOSUCH", &info), 0);
  EXPECT_FALSE(info.exists);
  EXPECT_EQ(fs_.Stat(dir_ + "F.PRG/INSIDE", &info), 0) << "a file is no directory";
  EXPECT_FALSE(info.exists);
  EXPECT_EQ(fs_.Stat(dir_ + std::string(5000, 'A'), &info), 3);
  std::vector<std::string> names;
  EXPECT_EQ(fs_.ListDirectory(dir_ + "NODIR", &names), 2);
  EXPECT_EQ(fs_.ListDirectory(dir_ + "F.PRG", &names), 3);
  EXPECT_TRUE(names.empty());
  ASSERT_EQ(fs_.ListDirectory(dir_, &names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"F.PRG"});
  FileHandle closed = -1;
  ASSERT_EQ(fs_.OpenRead(dir_ + "F.PRG", &closed), 0);
  ASSERT_EQ(fs_.Close(closed), 0);
  EXPECT_EQ(fs_.StatHandle(closed, &info), 6);
  // A folder in a folder that is not there: the path is not found, as DOS
  // and Windows say.
  EXPECT_EQ(fs_.MakeDirectory(dir_ + "NODIR/SUB"), 3);
  EXPECT_EQ(fs_.MakeDirectory(dir_ + "SUB"), 0);
}

}  // namespace
}  // namespace kestrel
