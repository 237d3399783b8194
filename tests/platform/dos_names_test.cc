// DOS names on the host: the drive prefix, both separators, the case of
// each component on disk, trailing periods, and the limits of a name.
#include "platform/files/dos_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/fake_file_system.h"

namespace kestrel {
namespace {

TEST(HostFormOfDosName, DriveAndSeparators) {
  const struct {
    std::string dos, host;
  } cases[] = {
      {"FOO.PRG", "FOO.PRG"},     {"C:FOO.PRG", "FOO.PRG"},  {"c:FOO.PRG", "FOO.PRG"},
      {"A:\\DATA\\X", "/DATA/X"}, {"z:/DATA", "/DATA"},      {"Z:", ""},
      {"1:FOO", "1:FOO"},         {"@:FOO", "@:FOO"},        {"[:FOO", "[:FOO"},
      {"`:FOO", "`:FOO"},         {"{:FOO", "{:FOO"},        {"C", "C"},
      {"SUB\\FOO", "SUB/FOO"},    {"SUB/FOO\\", "SUB/FOO/"}, {":FOO", ":FOO"},
      {"CC:FOO", "CC:FOO"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostFormOfDosName(c.dos), c.host) << c.dos;
}

class ResolveDosNameTest : public ::testing::Test {
 protected:
  ResolveDosNameTest() {
    fs_.AddDirectory("/work/Data");
    fs_.AddFile("/work/Data/Customer.DBF", "x");
    fs_.AddFile("/work/MENU.PRG", "x");
    fs_.AddFile("/work/menu.prg", "y");  // an exact match wins over this
    fs_.AddFile("/work/lower.prg", "x");
    fs_.AddFile("/work/BARE", "x");
    fs_.AddFile("/work/azAZ.z", "x");  // both ends of the letters
    fs_.AddFile("/work/AT@.X", "x");   // and the characters next to them
    fs_.AddFile("/work/AT[.X", "x");
  }
  testing::FakeFileSystem fs_;
};

TEST_F(ResolveDosNameTest, EachComponentTakesItsSpellingOnDisk) {
  const struct {
    std::string dos, host;
  } cases[] = {
      {"MENU.PRG", "MENU.PRG"},
      {"menu.prg", "menu.prg"},
      {"Menu.Prg", "MENU.PRG"},  // of two spellings, the first in order
      {"LOWER.PRG", "lower.prg"},
      {"c:LOWER.PRG", "lower.prg"},
      {"DATA\\CUSTOMER.DBF", "Data/Customer.DBF"},
      {"data/customer.dbf", "Data/Customer.DBF"},
      {"DATA\\NEW.PAS", "Data/NEW.PAS"},  // still to be created: as typed
      {"NOSUCH\\X", "NOSUCH/X"},
      {"BARE.", "BARE"},  // DOS ignores trailing periods
      {"bare..", "BARE"},
      {"./MENU.PRG", "./MENU.PRG"},
      {"/work/data/customer.dbf", "/work/Data/Customer.DBF"},
      {"DATA\\", "Data/"},
      {"AZaz.Z", "azAZ.z"},
      {"at`.x", "at`.x"},  // ` and { are not the lower case of @ and [
      {"at{.x", "at{.x"},
  };
  for (const auto& c : cases) {
    std::string host;
    EXPECT_EQ(ResolveDosName(fs_, c.dos, &host), 0) << c.dos;
    EXPECT_EQ(host, c.host) << c.dos;
  }
}

TEST_F(ResolveDosNameTest, NamesThatNoFileCanHave) {
  const std::size_t max = fs_.MaxPath();
  const struct {
    std::string dos;
    uint16_t code;
  } cases[] = {
      {std::string("A\0B", 3), 2},
      {std::string(max, 'A'), 0},
      {"C:" + std::string(max, 'A'), 0},  // the drive prefix is not counted
      {std::string(max + 1, 'A'), 3},
      {"data\\" + std::string(max - 5, 'A'), 0},
      {"data\\" + std::string(max - 4, 'A'), 3},
  };
  for (const auto& c : cases) {
    std::string host = "untouched";
    EXPECT_EQ(ResolveDosName(fs_, c.dos, &host), c.code) << c.dos.size() << " characters";
    if (c.code != 0) {
      EXPECT_EQ(host, "untouched");
    }
  }
}

// A listing or a status call that fails on the way ends the look-up with
// its failure number: a name it could not see might be the file. The exact
// spelling is tried first and needs no listing; a directory that is not
// there is no failure (the open that follows names it).
TEST_F(ResolveDosNameTest, FailedListingsAndStatusCallsEndTheLookUp) {
  const struct {
    const char* what;
    std::string dos;
    std::map<std::string, uint16_t> list_error, stat_error;
    uint16_t code;
  } cases[] = {
      {"listing fails", "lower.PRG", {{"/work", 161}}, {}, 161},
      {"listing out of memory", "LOWER.PRG", {{"/work", 8}}, {}, 8},
      {"listing of a sub-directory", "data/customer.dbf", {{"/work/Data", 5}}, {}, 5},
      {"the exact name needs no listing", "MENU.PRG", {{"/work", 161}}, {}, 0},
      {"the bare name after trailing periods", "bare.", {{"/work", 4}}, {}, 4},
      {"a missing directory is no failure", "NOSUCH\\X", {{"/work/NOSUCH", 3}}, {}, 0},
      {"status call fails", "MENU.PRG", {}, {{"/work/MENU.PRG", 5}}, 5},
      {"status call of a directory", "DATA\\X", {}, {{"/work/DATA", 160}}, 160},
  };
  for (const auto& c : cases) {
    fs_.list_error = c.list_error;
    fs_.path_stat_error = c.stat_error;
    std::string host = "untouched";
    EXPECT_EQ(ResolveDosName(fs_, c.dos, &host), c.code) << c.what;
    if (c.code != 0) {
      EXPECT_EQ(host, "untouched") << c.what;
    }
  }
}

TEST(DosFullPath, JoinedWithTheCurrentDirectoryAndFolded) {
  testing::FakeFileSystem fs;
  fs.cwd = "/work/sub";
  const struct {
    std::string dos, full;
  } cases[] = {
      {"CUSTOMER.DBF", "/work/sub/CUSTOMER.DBF"},
      {"C:customer.dbf", "/work/sub/customer.dbf"},
      {"..\\X.DBF", "/work/X.DBF"},
      {".\\A\\..\\B", "/work/sub/B"},
      {"\\DATA\\X", "/DATA/X"},
      {"\\..\\..", "/"},
      {"", "/work/sub"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosFullPath(fs, c.dos), c.full) << c.dos;
}

}  // namespace
}  // namespace kestrel
