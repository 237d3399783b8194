// The table layer against tables built byte by byte: every check of the
// header reader met by damaging one byte, the failures with their exact
// numbers and messages, and the lookups that GET lines make.
#include "platform/table/dbf_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ascii_case.h"
#include "support/fake_file_system.h"
#include "support/recording_reporter.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

using testing::DbaseIIITable;
using testing::DbaseIITable;
using testing::FakeFileSystem;
using testing::FieldSpec;
using testing::RecordingReporter;
using testing::Reported;

const std::vector<FieldSpec> kCustomer = {
    {"CUSTNO", 'N', 5, 0}, {"CUSTNAME", 'C', 20, 0}, {"BALANCE", 'N', 10, 2}, {"SINCE", 'D', 8, 0},
    {"ACTIVE", 'L', 1, 0}, {"NOTES", 'M', 10, 0},    {"RATE", 'F', 12, 4},
};

class DbfTablesTest : public ::testing::Test {
 protected:
  // The failure that `action` reports, or number 0 when it reports none.
  template <typename F>
  Reported Outcome(F action) {
    try {
      action();
    } catch (const Reported& r) {
      return r;
    }
    return Reported{0, ""};
  }
  Reported UseOutcome(const std::string& name) {
    return Outcome([&] { tables_.Use(name); });
  }

  FakeFileSystem fs_;
  RecordingReporter reporter_;
  DbfTables tables_{fs_, reporter_};
};

TEST_F(DbfTablesTest, OpensAndLooksUpFields) {
  fs_.AddFile("/work/CUSTOMER.DBF", DbaseIIITable(kCustomer));
  tables_.Use("customer");
  ASSERT_TRUE(tables_.is_open());
  EXPECT_EQ(tables_.FieldNo("CUSTNAME "), 2);
  EXPECT_EQ(tables_.FieldNo("custname"), 2);
  EXPECT_EQ(tables_.FieldNo("NOSUCH"), 0);
  EXPECT_EQ(tables_.FieldType(3), 'N');
  EXPECT_EQ(tables_.FieldLen(3), 10);
  EXPECT_EQ(tables_.FieldDec(3), 2);
  EXPECT_EQ(tables_.FieldLen(4), 8);  // a date is 8 whatever the header holds
}

TEST_F(DbfTablesTest, FirstByteDecidesTheLayout) {
  struct Case {
    uint8_t first;
    uint16_t number;
  } cases[] = {{0x03, 0}, {0x83, 0}, {0x8B, 0}, {0x04, 210}, {0x30, 210}, {0xF5, 210}, {0x00, 210}};
  for (const Case& c : cases) {
    fs_.AddFile("/work/T.DBF", DbaseIIITable(kCustomer, 1, c.first));
    Reported r = UseOutcome("T");
    EXPECT_EQ(r.number, c.number) << std::hex << int(c.first);
    if (c.number == 210) {
      EXPECT_EQ(r.message, "/work/T.DBF is not a dBASE database.");
    }
  }
  fs_.AddFile("/work/T.DBF", DbaseIITable(kCustomer));
  EXPECT_EQ(UseOutcome("T").number, 0);
}

TEST_F(DbfTablesTest, DamagedHeaders) {
  const std::string good = DbaseIIITable(kCustomer);
  struct Case {
    const char* what;
    std::string bytes;
    uint16_t number;
  };
  std::string long_header = good;
  long_header[8] = static_cast<char>(0xFF);  // header length 0xFFxx, beyond the file
  long_header[9] = static_cast<char>(0xFF);
  std::string no_end = good.substr(0, 32 + 32 * kCustomer.size());  // the 0x0D cut off
  std::string dbase2_no_end = DbaseIITable(std::vector<FieldSpec>(32, {"F", 'C', 1, 0}));
  dbase2_no_end[520] = 'X';
  // The 32 slots followed by what would pass for a 33rd descriptor and an
  // end: byte 520 alone decides, and it does not end the list.
  std::string dbase2_33rd = DbaseIITable(std::vector<FieldSpec>(32, {"F", 'C', 1, 0}));
  std::string slot(16, '\0');
  slot[0] = 'G';
  slot[11] = 'C';
  slot[12] = 1;
  dbase2_33rd.replace(520, slot.size(), slot);
  dbase2_33rd[536] = 0x0D;
  std::string bad_type = good;
  bad_type[32 + 32 * 2 + 11] = 'X';  // BALANCE
  std::string short_record = DbaseIIITable(kCustomer, 2);
  short_record.resize(short_record.size() - 1 - 2 * 67 + 10);  // record 1 cut short
  Case cases[] = {
      {"empty file", "", 210},
      {"one byte", "\x03", 210},
      {"shorter than 12 bytes", good.substr(0, 11), 210},
      {"header length above the bytes read", long_header, 210},
      {"descriptors without 0x0D", no_end, 210},
      {"dBASE II shorter than 521", DbaseIITable(kCustomer).substr(0, 520), 210},
      {"dBASE II slots without 0x0D", dbase2_no_end, 210},
      {"dBASE II 33rd descriptor after byte 520", dbase2_33rd, 210},
      {"bad type letter", bad_type, 211},
      {"record 1 cut short", short_record, 213},
  };
  for (const Case& c : cases) {
    fs_.AddFile("/work/T.DBF", c.bytes);
    EXPECT_EQ(UseOutcome("T").number, c.number) << c.what;
  }
  fs_.AddFile("/work/T.DBF", bad_type);
  EXPECT_EQ(UseOutcome("t").message,
            "Field: BALANCE [X] in /work/T.DBF is not a valid field type.");
  fs_.AddFile("/work/T.DBF", short_record);
  EXPECT_EQ(UseOutcome("T").message, "File:  /work/T.DBF  [GetDbfRecord]");
  // A stored name fills all 11 bytes of its slot, with no NUL after it.
  fs_.AddFile("/work/T.DBF", DbaseIIITable({{"ABCDEFGHIJK", 'I', 4}}));
  EXPECT_EQ(UseOutcome("T").message,
            "Field: ABCDEFGHIJK [I] in /work/T.DBF is not a valid field type.");
}

TEST_F(DbfTablesTest, MoreThan128DescriptorsIsNotATable) {
  std::vector<FieldSpec> many(129, {"F", 'C', 1, 0});
  fs_.AddFile("/work/T.DBF", DbaseIIITable(many, 0));
  EXPECT_EQ(UseOutcome("T").number, 210);
  many.resize(128);
  fs_.AddFile("/work/T.DBF", DbaseIIITable(many, 0));
  EXPECT_EQ(UseOutcome("T").number, 0);
}

// The other side of the 33rd descriptor among the damaged headers.
TEST_F(DbfTablesTest, ThirtyTwoDbaseIIFieldsEndAtByte520) {
  std::vector<FieldSpec> full;
  for (int i = 1; i <= 32; ++i) full.push_back({"F" + std::to_string(i), 'N', 2, 0});
  const std::string table = DbaseIITable(full);
  ASSERT_EQ(table[520], 0x0D);
  fs_.AddFile("/work/T.DBF", table);
  ASSERT_EQ(UseOutcome("T").number, 0);
  EXPECT_EQ(tables_.FieldNo("F32"), 32);
  EXPECT_EQ(tables_.FieldLen(32), 2);
}

TEST_F(DbfTablesTest, OpenFailuresNameThePath) {
  Reported missing = UseOutcome("CUSTOMER INDEX");
  EXPECT_EQ(missing.number, 2);
  EXPECT_EQ(missing.message, "Failure to open /work/CUSTOMER INDEX.DBF [OpenDbf]");
  EXPECT_EQ(UseOutcome("C:\\NODIR\\CUST").number, 3);
  fs_.AddFile("/work/RO.DBF", DbaseIIITable(kCustomer), /*writable=*/false);
  EXPECT_EQ(UseOutcome("ro").number, 5);
  fs_.AddDirectory("/work/DIR.DBF");
  EXPECT_EQ(UseOutcome("DIR").number, 5);
  EXPECT_EQ(UseOutcome(std::string("CU\0ST", 5)).number, 2);
  fs_.AddFile("/work/X.DBF", DbaseIIITable(kCustomer));
  fs_.read_error["/work/X.DBF"] = 161;
  Reported read = UseOutcome("X");
  EXPECT_EQ(read.number, 161);
  EXPECT_EQ(read.message, "Error reading /work/X.DBF");
}

// The extension is added unless the name's last component has a "." of its
// own: one in a directory's name does not count.
TEST_F(DbfTablesTest, ADotInADirectoryStillGetsTheExtension) {
  fs_.AddDirectory("/work/v1.2");
  fs_.cwd = "/work/v1.2";
  fs_.AddFile("/work/v1.2/CUST.DBF", DbaseIIITable(kCustomer));
  EXPECT_EQ(UseOutcome("cust").number, 0);
  EXPECT_EQ(tables_.path(), "/work/v1.2/CUST.DBF");
  EXPECT_EQ(UseOutcome("..\\v1.2\\CUST").number, 0);
  EXPECT_EQ(tables_.path(), "/work/V1.2/CUST.DBF");  // the name as the program spells it
}

TEST_F(DbfTablesTest, DbaseIIFieldsKeepTheirLengthsAndDecimals) {
  fs_.AddFile("/work/T.DBF", DbaseIITable({{"AMOUNT", 'N', 9, 2}, {"NAME", 'C', 12, 0}}));
  EXPECT_EQ(UseOutcome("T").number, 0);
  EXPECT_EQ(tables_.FieldNo("AMOUNT"), 1);
  EXPECT_EQ(tables_.FieldLen(1), 9);
  EXPECT_EQ(tables_.FieldDec(1), 2);
  EXPECT_EQ(tables_.FieldLen(2), 12);
  EXPECT_EQ(tables_.FieldDec(2), 0);
}

// A USE that leads to the run's output, by whatever name, is refused: the
// output is the run's own file, not a table. One inode number on another
// device is another file.
TEST_F(DbfTablesTest, TheOutputIsNeverUsedAsATable) {
  fs_.AddFile("/work/OUT.DBF", DbaseIIITable(kCustomer));
  fs_.Link("/work/ALIAS.DBF", "/work/OUT.DBF");
  fs_.Link("/work/OTHER.DBF", "/work/OUT.DBF");
  fs_.SetDevice("/work/OTHER.DBF", 2);
  FileInfo output;
  ASSERT_EQ(fs_.Stat("/work/OUT.DBF", &output), 0);
  tables_.KeepApartFrom(output);
  for (const char* name : {"OUT", "alias"}) {
    Reported r = UseOutcome(name);
    EXPECT_EQ(r.number, 5) << name;
    EXPECT_EQ(r.message, "Failure to open /work/" + AsciiUpper(name) + ".DBF [OpenDbf]");
  }
  EXPECT_EQ(UseOutcome("OTHER").number, 0);
  tables_.Close();
  // Where the system refuses to open the output a second time, as another
  // program's file, it is still refused as the output.
  fs_.open_error["/work/ALIAS.DBF"] = 32;
  fs_.open_error["/work/OTHER.DBF"] = 32;
  EXPECT_EQ(UseOutcome("ALIAS").number, 5);
  EXPECT_EQ(UseOutcome("OTHER").number, 32);
  EXPECT_EQ(fs_.open_handles(), 0);
}

TEST_F(DbfTablesTest, DosNamesFindTablesWhateverTheirCase) {
  fs_.AddDirectory("/DATA");
  fs_.AddFile("/DATA/cust.dbf", DbaseIIITable(kCustomer));
  EXPECT_EQ(UseOutcome("C:\\DATA\\CUST").number, 0);
  EXPECT_EQ(tables_.path(), "/DATA/CUST.DBF");
  fs_.AddFile("/work/Mixed.Dat", DbaseIIITable(kCustomer));
  EXPECT_EQ(UseOutcome("mixed.dat").number, 0);  // a name with "." gets no extension
  EXPECT_EQ(tables_.path(), "/work/MIXED.DAT");
}

TEST_F(DbfTablesTest, LookupFailures) {
  Reported none = Outcome([&] { tables_.FieldNo("X"); });
  EXPECT_EQ(none.number, 215);
  EXPECT_EQ(none.message, "No database in use [FieldNo()]  WorkArea = 1");
  fs_.AddFile("/work/C.DBF", DbaseIIITable(kCustomer));
  tables_.Use("C");
  Reported bad = Outcome([&] { tables_.FieldType(0); });
  EXPECT_EQ(bad.number, 220);
  EXPECT_EQ(bad.message, "Invalid field number. [FieldType(0)]");
  EXPECT_EQ(Outcome([&] { tables_.FieldLen(8); }).message, "Invalid field number. [FieldLen(8)]");
  EXPECT_EQ(Outcome([&] { tables_.FieldDec(200); }).number, 220);
  // An empty name closes the table and opens none.
  tables_.Use("");
  EXPECT_FALSE(tables_.is_open());
  EXPECT_EQ(Outcome([&] { tables_.FieldNo("CUSTNO"); }).number, 215);
  EXPECT_EQ(fs_.open_handles(), 0);
}

TEST_F(DbfTablesTest, StoredNamesMatchWhateverTheirCase) {
  fs_.AddFile("/work/G.DBF", DbaseIIITable({{"custname", 'C', 20}, {"Zip", 'C', 5}}));
  tables_.Use("G");
  EXPECT_EQ(tables_.FieldNo("CUSTNAME "), 1);
  EXPECT_EQ(tables_.FieldNo("zip"), 2);
}

TEST_F(DbfTablesTest, CloseFailureIsReported) {
  fs_.AddFile("/work/C.DBF", DbaseIIITable(kCustomer));
  fs_.close_error["/work/C.DBF"] = 6;
  tables_.Use("C");
  Reported r = Outcome([&] { tables_.Close(); });
  EXPECT_EQ(r.number, 6);
  EXPECT_FALSE(tables_.is_open());
  EXPECT_EQ(Outcome([&] { tables_.Close(); }).number, 0);  // closed once only
}

// Six tables from a 1983 sample disk, read as their own format defines it.
TEST_F(DbfTablesTest, RealDbaseIITables) {
  const std::filesystem::path dir = std::filesystem::path(KESTREL_SHARED_DIR) / "fixtures/dbase2";
  if (!std::filesystem::exists(dir / "README.md")) GTEST_SKIP() << "SKIP: no " << dir << " here";
  struct Expect {
    const char* file;
    std::size_t fields;
    const char* field;
    char type;
    int len, dec;
  } expects[] = {
      {"CHECKS.DBF", 6, "MEMO", 'C', 25, 0},        {"DEPOSITS.DBF", 3, "PAIDFROM", 'C', 25, 0},
      {"EMPLOYEE.DBF", 14, "START:PAY", 'N', 8, 3}, {"INVENT.DBF", 6, "ONORDR", 'N', 3, 0},
      {"NAMES.DBF", 6, "STATE", 'C', 2, 0},         {"TEXT.DBF", 13, "LINE2", 'C', 50, 0},
  };
  for (const Expect& e : expects) {
    std::ifstream in(dir / e.file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs_.AddFile(std::string("/work/") + e.file, bytes.str());
    std::string name(e.file);
    ASSERT_EQ(UseOutcome(name.substr(0, name.find('.'))).number, 0) << e.file;
    uint8_t n = tables_.FieldNo(e.field);
    ASSERT_NE(n, 0) << e.file << " " << e.field;
    EXPECT_EQ(n, e.fields) << e.file;  // the checked field is the last one
    EXPECT_EQ(tables_.FieldType(n), e.type);
    EXPECT_EQ(tables_.FieldLen(n), e.len);
    EXPECT_EQ(tables_.FieldDec(n), e.dec);
  }
  ASSERT_EQ(UseOutcome("CHECKS").number, 0);
  EXPECT_EQ(tables_.FieldNo("AMT"), 3);
  EXPECT_EQ(tables_.FieldDec(3), 2);
}

}  // namespace
}  // namespace kestrel
