// Coordinates as arithmetic of literals, across the three ways they are
// read: a number or two numbers alone, whole numbers where every step is
// exact, and doubles for the rest. Each text gives what dBASE gives it,
// whichever way takes it.
#include <gtest/gtest.h>

#include <optional>

#include "dbase/literals.h"

namespace kestrel::dbase {
namespace {

TEST(LiteralArithmetic, EachWayGivesDbasesValue) {
  const std::optional<int> none;
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      // A number, in brackets, two numbers joined.
      {"7", 7},
      {" 007 ", 7},
      {"(12)", 12},
      {"( 12 )", 12},
      {"2+3", 5},
      {"10 - 3", 7},
      {"4\t*\t5", 20},
      {"3-10", -7},
      {"99999", 99999},
      {"123456", 99999},
      {"99999*99999", 99999},
      // Whole numbers: precedence, signs, powers left to right, exact division.
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2*3+4*5", 26},
      {"5-3-1", 1},
      {"8/2/2", 2},
      {"9/3", 3},
      {"(1)+(2)", 3},
      {"2**3", 8},
      {"3^2", 9},
      {"2**3**2", 64},
      {"2^3^2", 64},
      {"-2**2", 4},
      {"(-3)**3", -27},
      {"0**0", 1},
      {"--3", 3},
      {"+4", 4},
      {"-100000", -99999},
      {"2**40", 99999},
      {"-(2**40)", -99999},
      {"1234567890123", 99999},
      // Doubles: fractions along the way, cut at the end.
      {"7/2", 3},
      {"-7/2", -3},
      {"7/2*2", 7},
      {"10/4*2", 5},
      {"1.5*2", 3},
      {".5+.5", 1},
      {"2**-1", 0},
      {"2**0.5*2", 2},
      // No value.
      {"", none},
      {"1/0", none},
      {"a+1", none},
      {"(1", none},
      {"1+", none},
      {"1 2", none},
      {"2**", none},
      {"1.", 1},
      {".", none},
      {"1,2", none}};
  for (const auto& [text, value] : cases) EXPECT_EQ(LiteralArithmetic(text), value) << text;
}

}  // namespace
}  // namespace kestrel::dbase
