// USE and GET lines through the whole pipeline, against tables on the fake
// disk: the Use call, the SayGet pieces and the order of the lookups.
#include <gtest/gtest.h>

#include "platform/table/dbf_table.h"
#include "support/fake_file_system.h"
#include "support/recording_reporter.h"
#include "support/table_builder.h"
#include "translate/convert_line.h"

namespace kestrel {
namespace {

using testing::DbaseIIITable;
using testing::FieldSpec;
using testing::Reported;

// Every test builds its own fake disk, tables and translator, so nothing leaks between tests.
// Within one test state does carry over: a USE line opens a table in tables_, and later GET lines
// read their field from it, so the order of the Convert calls matters.
class TableRulesTest : public ::testing::Test {
 protected:
  TableRulesTest() {
    // The fields cover each letter and width the GET tests need. SINCE is declared with length 0
    // yet its GET line expects 8. WIDE and WIDEST fill the three-character width, and TENCHARSXY
    // has ten characters, the longest name a dBASE III field can have.
    fs_.AddFile("/work/CUSTOMER.DBF", DbaseIIITable({{"CUSTNAME", 'C', 20},
                                                     {"BALANCE", 'N', 10, 2},
                                                     {"CUSTNO", 'N', 5},
                                                     {"SINCE", 'D', 0},
                                                     {"ACTIVE", 'L', 1},
                                                     {"NOTES", 'M', 10},
                                                     {"RATE", 'F', 12, 4},
                                                     {"WIDE", 'C', 100},
                                                     {"WIDEST", 'C', 255},
                                                     {"TENCHARSXY", 'C', 9},
                                                     {"ONE", 'N', 1}}));
    fs_.AddFile("/work/ORDERS.DBF", DbaseIIITable({{"ORDERNO", 'N', 6}}));
    // USE CUSGETS has to find a table, or it would fail with 2 before the GET step is reached.
    fs_.AddFile("/work/CUSGETS.DBF", DbaseIIITable({{"X", 'C', 1}}));
  }
  std::string Convert(const std::string& in) { return translator_.ConvertLine(Line(in)).str(); }
  // Returns what was reported while converting the line, or number 0 when nothing was thrown, so a
  // test that expects an error fails on the comparison. Exceptions of other types pass through.
  Reported Failure(const std::string& in) {
    try {
      Convert(in);
    } catch (const Reported& r) {
      return r;
    }
    return {0, ""};
  }

  testing::FakeFileSystem fs_;
  testing::RecordingReporter reporter_;
  // tables_ refers to fs_ and reporter_, and translator_ to tables_; members are built in
  // declaration order, so these must stay below what they use.
  DbfTables tables_{fs_, reporter_};
  LineTranslator translator_{tables_, DecimalSeparator::kPoint};
};

TEST_F(TableRulesTest, UseLines) {
  // What follows the table name, here the INDEX clause, is dropped. The name appears three times
  // in the result, spelled as typed.
  EXPECT_EQ(Convert("USE CUSTOMER INDEX CUSTNO"), "Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));");
  EXPECT_EQ(Convert("USE CUSTOMER"), "Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));");
  EXPECT_EQ(Convert("USE customer"), "Use('customer', @customer, SizeOf(customer));");
  EXPECT_TRUE(tables_.is_open());
  // A bare USE closes the open table and still gives a Use call, with nothing where the name would
  // stand.
  EXPECT_EQ(Convert("USE"), "Use('', @, SizeOf());");
  EXPECT_FALSE(tables_.is_open());
  EXPECT_EQ(Convert("USE   "), "Use('', @, SizeOf());");
  EXPECT_EQ(Convert("use customer"), "use customer");
  // The trigger is USE in columns 1 to 3 with no space required after it. The R in column 4 is
  // skipped, the name starts in column 5, and the missing NAME.DBF gives 2.
  EXPECT_EQ(Failure("USERNAME").number, 2);  // the table NAME
}

TEST_F(TableRulesTest, GetLinesCarryTheField) {
  Convert("USE CUSTOMER");
  // Row and column swap places and each grows by one: "05,10" becomes "11,  6". N gives _R when
  // the field has decimals (BALANCE, 2) and _LI when it has none (CUSTNO). Lookup ignores case but
  // the output keeps the typed spelling, and TENCHARSXYZ is cut to ten characters, which is why it
  // finds TENCHARSXY.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"@ 05,10 GET CUSTNAME PICTURE \"@!\"", "SayGet(11,  6, '', _CUSTNAME  , _S ,  20,   0);"},
      {"@ 05,10 GET custname", "SayGet(11,  6, '', _custname  , _S ,  20,   0);"},
      {"@ 06,10 GET BALANCE", "SayGet(11,  7, '', _BALANCE   , _R ,  10,   2);"},
      {"@ 07,10 GET CUSTNO", "SayGet(11,  8, '', _CUSTNO    , _LI,   5,   0);"},
      {"@ 08,10 GET SINCE", "SayGet(11,  9, '', _SINCE     , _D ,   8,   0);"},
      {"@ 09,10 GET ACTIVE", "SayGet(11, 10, '', _ACTIVE    , _L ,   1,   0);"},
      {"@ 10,10 GET NOTES", "SayGet(11, 11, '', _NOTES     , _M ,  10,   0);"},
      {"@ 11,10 GET RATE", "SayGet(11, 12, '', _RATE      , _F ,  12,   4);"},
      {"@ 12,10 GET WIDE", "SayGet(11, 13, '', _WIDE      , _S , 100,   0);"},
      {"@ 13,10 GET WIDEST", "SayGet(11, 14, '', _WIDEST    , _S , 255,   0);"},
      {"@ 14,10 GET ONE", "SayGet(11, 15, '', _ONE       , _LI,   1,   0);"},
      {"@ 15,10 GET TENCHARSXY", "SayGet(11, 16, '', _TENCHARSXY, _S ,   9,   0);"},
      {"@ 16,10 GET TENCHARSXYZ", "SayGet(11, 17, '', _TENCHARSXY, _S ,   9,   0);"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.in), c.out) << c.in;
}

// The GET step comes after the quote rule: the field name it looks up is
// the one with its double quotes made single.
TEST_F(TableRulesTest, GetLooksUpTheNameAsTheQuoteRuleLeftIt) {
  // The field's name itself contains the single quotes, so a lookup with the double quotes still
  // in place would find nothing and fail with 220.
  fs_.AddFile("/work/QUOTES.DBF", DbaseIIITable({{"'Q'", 'C', 7}}));
  Convert("USE QUOTES");
  EXPECT_EQ(Convert("@ 05,10 GET \"Q\" PICTURE"),
            "SayGet(11,  6, '', _'Q'       , _S ,   7,   0);");
}

TEST_F(TableRulesTest, GetFailures) {
  // This has to come before the USE below: without an open table the error is 215, with one an
  // unknown name gives 220.
  Reported before_use = Failure("@ 05,10 GET CUSTNAME");
  EXPECT_EQ(before_use.number, 215);
  EXPECT_EQ(before_use.message, "No database in use [FieldNo()]  WorkArea = 1");
  Convert("USE CUSTOMER");
  Reported unknown = Failure("@ 05,10 GET m->name");
  EXPECT_EQ(unknown.number, 220);
  EXPECT_EQ(unknown.message, "Invalid field number. [FieldType(0)]");
  EXPECT_EQ(Failure("@ 05,10 GET  CUSTNAME").number, 220);  // a field name of one space
  EXPECT_EQ(Failure("@ 05,10 GET").number, 220);
}

TEST_F(TableRulesTest, SecondUseSwitchesTables) {
  Convert("USE CUSTOMER");
  Convert("USE ORDERS");
  EXPECT_EQ(Convert("@ 01,01 GET ORDERNO"), "SayGet( 2,  2, '', _ORDERNO   , _LI,   6,   0);");
  // CUSTNAME exists only in CUSTOMER, so the failure shows that the first table is no longer
  // searched.
  EXPECT_EQ(Failure("@ 01,01 GET CUSTNAME").number, 220);
}

TEST_F(TableRulesTest, GetRuleFiresOnARewrittenUseLine) {
  // "Use('CUSGETS'..." holds GET in columns 9 to 11.
  Reported r = Failure("USE CUSGETS");
  // Not 2: the table was found, and then the text after the GET inside its name matched no field.
  EXPECT_EQ(r.number, 220);
  // The USE step had finished before the GET step failed, and its open table is not undone.
  EXPECT_TRUE(tables_.is_open());
}

}  // namespace
}  // namespace kestrel
