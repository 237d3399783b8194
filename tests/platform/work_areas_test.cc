// The work areas of the free-form translation over the file layer: tables
// opened for reading only, each area on its own, and every failure handed
// back with the table layer's number and message while the run goes on.
#include "platform/table/work_areas.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"
#include "support/table_builder.h"

namespace kestrel {
namespace {

using testing::DbaseIIITable;
using testing::DbaseIITable;
using testing::FakeFileSystem;
using testing::FieldSpec;

const std::vector<FieldSpec> kCustomer = {
    {"CUSTNO", 'N', 5, 0}, {"CUSTNAME", 'C', 20, 0}, {"SINCE", 'D', 3, 0}};

class DbfWorkAreasTest : public ::testing::Test {
 protected:
  FakeFileSystem fs_;
  DbfWorkAreas areas_{fs_};
};

TEST_F(DbfWorkAreasTest, OpensForReadingOnlyAndKeepsNoFileOpen) {
  // A read-only table, which the run's table layer refuses with 5.
  fs_.AddFile("/work/CUSTOMER.DBF", DbaseIIITable(kCustomer), /*writable=*/false);
  EXPECT_EQ(areas_.Use(1, "customer").number, 0);
  const DbfHeader* table = areas_.Table(1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(FieldNumber(*table, "custname"), 2);
  EXPECT_EQ(FieldLength(table->fields[2]), 8);
  EXPECT_EQ(fs_.open_handles(), 0);
  EXPECT_EQ(fs_.Contents("/work/CUSTOMER.DBF"), DbaseIIITable(kCustomer));
}

TEST_F(DbfWorkAreasTest, EachAreaHoldsItsOwnTable) {
  fs_.AddFile("/work/CUSTOMER.DBF", DbaseIIITable(kCustomer));
  fs_.AddFile("/work/ORDERS.DBF", DbaseIITable({{"ORDERNO", 'N', 6, 0}}));
  EXPECT_EQ(areas_.Use(1, "CUSTOMER").number, 0);
  EXPECT_EQ(areas_.Use(10, "ORDERS").number, 0);
  EXPECT_EQ(areas_.Table(1)->fields.size(), 3u);
  EXPECT_EQ(areas_.Table(10)->fields[0].name, "ORDERNO");
  EXPECT_EQ(areas_.Table(2), nullptr);
  // USE alone, or a table that fails, empties its area alone.
  EXPECT_EQ(areas_.Use(10, "").number, 0);
  EXPECT_EQ(areas_.Table(10), nullptr);
  EXPECT_EQ(areas_.Use(1, "NOSUCH").number, 2);
  EXPECT_EQ(areas_.Table(1), nullptr);
  EXPECT_EQ(areas_.Use(2, "CUSTOMER").number, 0);
  EXPECT_NE(areas_.Table(2), nullptr);
}

TEST_F(DbfWorkAreasTest, FailuresComeBackWithTheTableLayersNumbersAndMessages) {
  std::string bad_type = DbaseIIITable(kCustomer);
  bad_type[32 + 32 * 1 + 11] = 'X';
  std::string short_record = DbaseIIITable(kCustomer, 2);
  short_record.resize(short_record.size() - 1 - 2 * 29 + 10);  // record 1 cut short
  fs_.AddFile("/work/BADTYPE.DBF", bad_type);
  fs_.AddFile("/work/SHORT.DBF", short_record);
  fs_.AddFile("/work/FOREIGN.DBF", DbaseIIITable(kCustomer, 1, 0x30));
  fs_.AddFile("/work/UNREAD.DBF", DbaseIIITable(kCustomer));
  fs_.read_error["/work/UNREAD.DBF"] = 161;
  fs_.AddFile("/work/UNCLOSED.DBF", DbaseIIITable(kCustomer));
  fs_.close_error["/work/UNCLOSED.DBF"] = 160;
  const struct {
    const char* name;
    uint16_t number;
    const char* message;
  } cases[] = {
      {"missing", 2, "Failure to open /work/MISSING.DBF [OpenDbf]"},
      {"C:\\NODIR\\CUST", 3, "Failure to open /NODIR/CUST.DBF [OpenDbf]"},
      {"foreign", 210, "/work/FOREIGN.DBF is not a dBASE database."},
      {"badtype", 211, "Field: CUSTNAME [X] in /work/BADTYPE.DBF is not a valid field type."},
      {"short", 213, "File:  /work/SHORT.DBF  [GetDbfRecord]"},
      {"unread", 161, "Error reading /work/UNREAD.DBF"},
      {"unclosed", 160, "Failure to close /work/UNCLOSED.DBF [CloseDbf]"},
  };
  for (const auto& c : cases) {
    const TableOutcome outcome = areas_.Use(3, c.name);
    EXPECT_EQ(outcome.number, c.number) << c.name;
    EXPECT_EQ(outcome.message, c.message) << c.name;
    EXPECT_EQ(areas_.Table(3), nullptr) << c.name;
  }
  EXPECT_EQ(fs_.open_handles(), 0);
}

}  // namespace
}  // namespace kestrel
