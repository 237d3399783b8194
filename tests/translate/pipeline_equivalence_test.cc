// The direct way for common lines against the steps applied one by one:
// whatever way a line takes, the result, the table calls and the step that
// gave the line its final form are those of ConvertByRules.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/both_ways.h"
#include "translate/rule_order.h"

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

// `pattern` over and over, to n characters.
std::string Fill(const std::string& pattern, std::size_t n) {
  std::string s;
  while (s.size() < n) s += pattern;
  s.resize(n);
  return s;
}

// What stands around a trigger's literal on the lines below: blanks,
// letters, quotes, and the fields of an @ line in the forms the screen
// steps tell apart.
const std::vector<std::string>& Shapes() {
  static const std::vector<std::string> shapes = {
      " ", "x", "\"", "@ 05,10,20,60 ", "@ 00,00,99,99 ", "@ 5,10,98,9 ", "@ AB,-1,+5,  "};
  return shapes;
}

std::vector<std::string> TriggerTails() {
  return {"",          " ",         " \"\xDA\xC4\xBF", " \"\xC9\xCD", " \"   ",
          " CUSTNAME", "x PICTURE", "\"x\"",           "\xDA"};
}

// The literal in its forms: whole, cut short by one, and with each of its
// characters off (a letter in lower case, any other the next code).
std::vector<std::string> LiteralForms(std::string_view literal) {
  std::vector<std::string> forms = {std::string(literal),
                                    std::string(literal.substr(0, literal.size() - 1))};
  for (std::size_t i = 0; i < literal.size(); ++i) {
    std::string off(literal);
    const char c = off[i];
    off[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c + 1);
    forms.push_back(off);
  }
  return forms;
}

// The line and what the steps after the comment rule make of it under a
// comment's brace: the line's text one column further right ("*" in place
// of its first two characters), and the whole line after a "*".
void AddWithComments(const std::string& line, std::vector<std::string>& lines) {
  lines.push_back(line);
  lines.push_back("*" + line.substr(std::min<std::size_t>(line.size(), 2)));
  lines.push_back("*" + line);
}

// Lines made from the triggers of kRules, with no word of their own, so
// that a step added to the table is met as these are: each literal in each
// of its forms at its column and one column to either side, after each
// shape of head and before each tail; and every two literals at their
// columns together.
std::vector<std::string> TriggerLines() {
  std::vector<std::string> lines;
  for (const Rule& rule : kRules) {
    const Trigger& t = rule.trigger;
    if (t.literal.empty()) continue;  // holds on every line
    for (std::size_t column : {t.column - 1, t.column, t.column + 1}) {
      if (column == 0) continue;
      for (const std::string& form : LiteralForms(t.literal)) {
        for (const std::string& shape : Shapes()) {
          for (const std::string& tail : TriggerTails()) {
            AddWithComments(Fill(shape, column - 1) + form + tail, lines);
          }
        }
      }
    }
  }
  for (std::size_t a = 0; a < kRules.size(); ++a) {
    for (std::size_t b = a + 1; b < kRules.size(); ++b) {
      const Trigger& first = kRules[a].trigger;
      const Trigger& second = kRules[b].trigger;
      if (first.literal.empty() || second.literal.empty()) continue;
      if (first.column <= second.last_column() && second.column <= first.last_column()) continue;
      const std::size_t end = std::max(first.last_column(), second.last_column());
      for (const std::string& shape : Shapes()) {
        std::string both = Fill(shape, end);
        both.replace(first.column - 1, first.literal.size(), first.literal);
        both.replace(second.column - 1, second.literal.size(), second.literal);
        for (const std::string& tail : TriggerTails()) AddWithComments(both + tail, lines);
      }
    }
  }
  return lines;
}

// The characters of every trigger's literal, one literal after another.
std::string TriggerCharacters() {
  std::string s;
  for (const Rule& rule : kRules) s += rule.trigger.literal;
  return s;
}

// Random lines over an alphabet weighted toward the characters that the
// rules test, at every length up to 255.
std::vector<std::string> RandomLines(std::size_t count) {
  const std::string alphabet = TriggerCharacters() + "@ ,.\"'0123456789-+$\xDA\xC9{}x";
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

struct Agreement {
  std::size_t direct = 0;     // lines that the direct way took
  std::set<int> final_steps;  // the steps that gave some line its final form
};

Agreement ExpectBothWaysAgree(const std::vector<std::string>& lines) {
  Agreement seen;
  for (DecimalSeparator sep : {DecimalSeparator::kPoint, DecimalSeparator::kComma}) {
    for (const std::string& in : lines) {
      // As it is, and filled with quotes to the lengths where the cut of
      // a rewrite starts to matter.
      for (std::size_t fill : {0u, 253u, 254u, 255u}) {
        std::string length = in.size() < fill ? in + std::string(fill - in.size(), '"') : in;
        length.resize(std::min<std::size_t>(length.size(), kMaxLine));
        const BothWays r = ConvertBothWays(length, sep);
        seen.direct += r.direct;
        seen.final_steps.insert(r.rules_step);
        EXPECT_EQ(r.Disagreement(), "") << "line: " << length;
        if (::testing::Test::HasFailure()) return seen;
      }
    }
  }
  return seen;
}

TEST(PipelineEquivalence, ShapedLines) {
  const std::vector<std::string> lines = ShapedLines();
  // Both ways are met: a check of nothing but the fallback would pass too.
  EXPECT_GT(ExpectBothWaysAgree(lines).direct, lines.size());
}

TEST(PipelineEquivalence, LinesOfEveryTrigger) {
  const std::vector<std::string> lines = TriggerLines();
  const Agreement seen = ExpectBothWaysAgree(lines);
  EXPECT_GT(seen.direct, lines.size());
  // Every step of the table, one added to it too, gives some of these lines
  // their final form.
  for (const Rule& rule : kRules) {
    EXPECT_TRUE(seen.final_steps.contains(rule.step)) << "step " << rule.step << " never applied";
  }
}

TEST(PipelineEquivalence, RandomLines) { ExpectBothWaysAgree(RandomLines(20000)); }

}  // namespace
}  // namespace kestrel
