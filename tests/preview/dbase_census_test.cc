// The census of how the translation treats a program's screen statements,
// on lines written as old programs write them.
#include "preview/dbase_census.h"

#include <gtest/gtest.h>

#include "support/fixed_tables.h"
#include "translate/convert_line.h"

namespace kestrel::screens {
namespace {

// Each program line through the real translator, then the census.
ScreenCount Census(const std::vector<std::string>& lines) {
  testing::FixedTables tables('C', 5, 0);
  LineTranslator translator(tables, DecimalSeparator::kPoint);
  ScreenCensus census;
  int n = 0;
  for (const std::string& line : lines) {
    census.Line(++n, line, translator.ConvertLine(Line(line)).view());
  }
  census.Finish();
  return census.count();
}

TEST(ScreenCensus, CountsHowTheTranslationTreatsEachStatement) {
  const ScreenCount count = Census({
      "CLEAR",
      "@ 02,29 SAY \"Title\"",                 // same place
      "@ 2,54  SAY \"Vencimento\"",            // SAY in 9-11: elsewhere
      "   @ 03,02 SAY \"indented\"",           // by hand
      "@ 06,30 GET CUSTNO",                    // same place
      "@ 07,30 GET CUSTOMERNO12",              // same place: a name counts to 10 letters
      "@ 06,02 SAY total PICTURE \"999.99\"",  // drawn otherwise
      "@ 04,08,15,71 BOX \"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3\xB0\"",  // fill dropped
      "@ ROW()+1,0 SAY \"x\"",                                       // not placed
      "CLEAR GETS",                                                  // unasked ClrScr
      "*05,10 SAY \"x\"",                                            // unasked AT
      "AT = 5",                                                      // a variable: no call
      "@ 10,10 SAY ;",  // two lines; the first made AT(11, 11, ;);, unreadable: otherwise
      "  \"y\"",
      "READ",
  });
  EXPECT_EQ(count.statements, 9);
  EXPECT_EQ(count.same_place, 3);
  EXPECT_EQ(count.elsewhere, 1);
  EXPECT_EQ(count.by_hand, 1);
  EXPECT_EQ(count.drawn_otherwise, 2);
  EXPECT_EQ(count.fill_dropped, 1);
  EXPECT_EQ(count.not_placed, 1);
  EXPECT_EQ(count.unasked_calls, 2);
}

// A literal is judged as its PICTURE shows it, a field by its name without
// the alias of its table.
TEST(ScreenCensus, ALiteralAsItsPictureShowsItAFieldWithoutItsAlias) {
  const std::pair<std::string, std::string> cases[] = {
      {"@ 2,1 SAY \"upper\" PICTURE \"@!\"", "AT( 2,  3, 'UPPER');"},
      {"@ 2,1 SAY \"cut here\" PICTURE \"XXX\"", "AT( 2,  3, 'cut');"},
      {"@ 7,20 GET cust->custno", "SayGet(21,  8, '', _custno    , _LI,   5,   0);"},
  };
  for (const auto& [program, pascal] : cases) {
    ScreenCensus census;
    census.Line(1, program, pascal);
    census.Finish();
    EXPECT_EQ(census.count().same_place, 1) << program;
  }
}

}  // namespace
}  // namespace kestrel::screens
