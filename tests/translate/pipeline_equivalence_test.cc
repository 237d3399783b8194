// The direct way for common lines against the steps applied one by one:
// whatever way a line takes, the result and the table calls are those of
// ConvertByRules.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/both_ways.h"

namespace kestrel {
namespace {

using testing::BothWays;
using testing::ConvertBothWays;

// Lines built from the pieces that the rules look at, so that every rule,
// every coordinate form and every overlap of rules is met.
std::vector<std::string> ShapedLines() {
  const std::vector<std::string> heads = {"",      "*",    "* ", "SELECT ", "SELECT", "USE ",
                                          "CLEAR", "READ", "@ ", "   ",     "{",      "S",
                                          "C",     "R",    "U",  "\""};
  const std::vector<std::string> fields = {"05,10", "00,00", "98,98", "99,99", "98,99",
                                           " 5,+5", "-1,-9", "AB,1A", "5,10",  "\"5,\"1",
                                           "  ,  ", "05.10", ",5,.5"};
  const std::vector<std::string> middles = {" SAY ",
                                            " GET ",
                                            " say ",
                                            ",10,60 BOX \"",
                                            ",10,60 BOX ",
                                            ",10,60 BOX",
                                            ",99,99 BOX ",
                                            " SAY \"",
                                            "*05,10 SAY ",
                                            " ",
                                            ""};
  const std::vector<std::string> tails = {"",         "\"Name:\"",     "x PICTURE \"@!\"",
                                          "CUSTNAME", "CUSTNAME PICT", "\xDA\xC4\xBF",
                                          "\xC9\xCD", "         ",     "x\"",
                                          "\"BOX\""};
  std::vector<std::string> lines;
  for (const auto& h : heads) {
    for (const auto& f : fields) {
      for (const auto& m : middles) {
        for (const auto& t : tails) lines.push_back(h + f + m + t);
      }
    }
  }
  return lines;
}

// Random lines over an alphabet weighted toward the characters that the
// rules test, at every length up to 255.
std::vector<std::string> RandomLines(std::size_t count) {
  const std::string alphabet = "*SELECTUSECLEARREADBOXSAYGET@ ,.\"'0123456789-+$\xDA\xC9{}x";
  std::mt19937 gen(20261222);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    std::string s(gen() % 256, ' ');
    for (char& c : s)
      c = gen() % 8 == 0 ? static_cast<char>(gen()) : alphabet[gen() % alphabet.size()];
    lines.push_back(std::move(s));
  }
  return lines;
}

// Returns the number of lines that the direct way took.
std::size_t ExpectBothWaysAgree(const std::vector<std::string>& lines) {
  std::size_t direct = 0;
  for (DecimalSeparator sep : {DecimalSeparator::kPoint, DecimalSeparator::kComma}) {
    for (const std::string& in : lines) {
      // As it is, and filled with quotes to the lengths where the cut of
      // a rewrite starts to matter.
      for (std::size_t fill : {0u, 253u, 254u, 255u}) {
        std::string length = in.size() < fill ? in + std::string(fill - in.size(), '"') : in;
        length.resize(std::min<std::size_t>(length.size(), kMaxLine));
        const BothWays r = ConvertBothWays(length, sep);
        direct += r.direct;
        EXPECT_EQ(r.as_run, r.by_rules) << "line: " << length;
        EXPECT_EQ(r.run_calls, r.rules_calls) << "line: " << length;
        if (::testing::Test::HasFailure()) return direct;
      }
    }
  }
  return direct;
}

TEST(PipelineEquivalence, ShapedLines) {
  const std::vector<std::string> lines = ShapedLines();
  // Both ways are met: a check of nothing but the fallback would pass too.
  EXPECT_GT(ExpectBothWaysAgree(lines), lines.size());
}

TEST(PipelineEquivalence, RandomLines) { ExpectBothWaysAgree(RandomLines(20000)); }

}  // namespace
}  // namespace kestrel
