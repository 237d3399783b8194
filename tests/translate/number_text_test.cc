// TextToInt, IntToText and the coordinate rule, at the edges where a fault
// could hide.
#include "translate/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

constexpr DecimalSeparator kPoint = DecimalSeparator::kPoint;
constexpr DecimalSeparator kComma = DecimalSeparator::kComma;

struct FieldCase {
  std::string field;
  int point_value, comma_value;
  std::string point_coord, comma_coord;
};

// Of comma and point, the one that is not the decimal separator is passed over: ",5" is 5 under
// kPoint and 0 under kComma, and ".5" the other way round. A coordinate is the value plus one in
// at least two places, so -1 gives " 0" and 99 gives "100".
TEST(ScreenCoord, CoordinateFieldsUnderBothSeparators) {
  const FieldCase cases[] = {
      {"05", 5, 5, " 6", " 6"},   {" 5", 5, 5, " 6", " 6"},     {"5 ", 5, 5, " 6", " 6"},
      {"10", 10, 10, "11", "11"}, {"99", 99, 99, "100", "100"}, {"00", 0, 0, " 1", " 1"},
      {"", 0, 0, " 1", " 1"},     {"  ", 0, 0, " 1", " 1"},     {"AB", 0, 0, " 1", " 1"},
      {"1A", 1, 1, " 2", " 2"},   {"+5", 5, 5, " 6", " 6"},     {"$5", 5, 5, " 6", " 6"},
      {"-1", -1, -1, " 0", " 0"}, {"-9", -9, -9, "-8", "-8"},   {"-", 0, 0, " 1", " 1"},
      {"5-", 0, 0, " 1", " 1"},   {"--", 0, 0, " 1", " 1"},     {"5,", 5, 5, " 6", " 6"},
      {"5.", 5, 5, " 6", " 6"},   {",5", 5, 0, " 6", " 1"},     {".5", 0, 5, " 1", " 6"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(TextToInt(c.field, kPoint), c.point_value) << "'" << c.field << "'";
    EXPECT_EQ(TextToInt(c.field, kComma), c.comma_value) << "'" << c.field << "'";
    // An empty field leaves the line two characters long, so column 3 lies past its end; that
    // reads as 0 and gives " 1".
    const Line line("@ " + c.field);  // the field at column 3
    char point[kLineRoom], comma[kLineRoom];
    LineWriter at_point(point), at_comma(comma);
    PutScreenCoord(at_point, line.text(), 3, kPoint);
    PutScreenCoord(at_comma, line.text(), 3, kComma);
    EXPECT_EQ(at_point.text().view(), c.point_coord) << "'" << c.field << "'";
    EXPECT_EQ(at_comma.text().view(), c.comma_coord) << "'" << c.field << "'";
  }
}

TEST(TextToInt, LimitsAndOddForms) {
  // A number too large for 32 bits gives 0, and one that fits is then held to 16 bits: 2147483647
  // gives 32767. The digits are weighed without their sign, so -2147483648 gives 0 as well.
  // Leading zeros do not count toward the limit.
  struct Case {
    std::string text;
    int value;
  } cases[] = {
      {"2147483647", 32767},
      {"2147483648", 0},
      {"-2147483647", -32768},
      {"-2147483648", 0},
      {"-32769", -32768},
      {"32768", 32767},
      {"-32768", -32768},
      {"  +  7", 7},
      {"$$5", 0},
      {"5 6", 5},
      {"++5", 0},
      {"1,234", 1234},
      {"00000000000000000012", 12},
      {std::string(255, '9'), 0},
      {"\t5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text, kPoint), c.value) << c.text;
  EXPECT_EQ(TextToInt("1.234", kComma), 1234);
  EXPECT_EQ(TextToInt(std::string(254, '0') + "7", kPoint), 7);
}

// The width is a least width, filled with blanks on the left. Nothing is held to 16 bits here:
// 40000 stays 40000, where TextToInt would give 32767.
TEST(IntToText, WidensAndNeverCuts) {
  EXPECT_EQ(IntToText(0, 2).view(), " 0");
  EXPECT_EQ(IntToText(-8, 2).view(), "-8");
  EXPECT_EQ(IntToText(100, 2).view(), "100");
  EXPECT_EQ(IntToText(20, 3).view(), " 20");
  EXPECT_EQ(IntToText(255, 3).view(), "255");
  EXPECT_EQ(IntToText(-2147483648LL, 0).view(), "-2147483648");
  EXPECT_EQ(IntToText(7, 0).view(), "7");
  EXPECT_EQ(IntToText(40000, 5).view(), "40000");
  EXPECT_EQ(IntToText(123456, 5).view(), "123456");
}

}  // namespace
}  // namespace kestrel
