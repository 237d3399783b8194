// Every step's trigger at its edges: lines of each length from one column
// before the trigger to two past the last column its decision reads, with
// the keyword present and broken, and the characters around it varied. Each
// line is checked against the trigger as stated here (apart from the table
// in src/, so that a column or length moved there is caught) and both ways
// of the translator against each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/both_ways.h"

namespace kestrel {
namespace {

using testing::BothWays;
using testing::ConvertBothWays;

struct StatedStep {
  int step;
  std::size_t column;
  std::string keyword;
  std::size_t frame_column;        // BOX: also needs a frame character here
  std::string rewritten;           // how a line the step rewrote begins
  std::vector<std::string> heads;  // columns 1 to column - 1
};

const std::vector<StatedStep>& Steps() {
  static const std::vector<StatedStep> steps = {
      {1, 1, "*", 0, "{", {""}},
      {2, 1, "SELECT", 0, "Select(", {""}},
      {3, 1, "USE", 0, "Use('", {""}},
      {4, 1, "CLEAR", 0, "ClrScr;", {""}},
      {5, 1, "READ", 0, "ReadGets;", {""}},
      {7,
       15,
       "BOX",
       20,
       "Box(",
       {"@ 05,10,20,60 ", "@ AB,05,10,60 ", "@ -1,+5,99,98 ", "@ 05,10,20,601", "              "}},
      {8, 9, "SAY", 0, "AT(", {"@ 05,10 ", "@ AB,1A ", "@ 99, 9 ", "@ 05,101", "        "}},
      {9, 9, "GET", 0, "SayGet(", {"@ 05,10 ", "@ AB,1A ", "@ 99, 9 ", "@ 05,101", "        "}},
  };
  return steps;
}

bool IsFrame(char c) { return c == '\xDA' || c == '\xC9' || c == ' '; }

bool StatedHolds(const StatedStep& s, const std::string& w) {
  if (w.size() < s.column - 1 + s.keyword.size()) return false;
  if (w.compare(s.column - 1, s.keyword.size(), s.keyword) != 0) return false;
  return s.frame_column == 0 || (w.size() >= s.frame_column && IsFrame(w[s.frame_column - 1]));
}

std::string Quoted(std::string w) {
  for (char& c : w) c = c == '"' ? '\'' : c;
  return w;
}

// The line as steps 7 to 9 see it when it stands alone or after the comment
// rule (the quote rule changes no character these tests look at).
std::string AsScreenStepsSeeIt(const std::string& line) {
  return line.size() >= 1 && line[0] == '*' ? ("{" + line + "}").substr(0, kMaxLine) : line;
}

// The keyword itself, and broken at each of its places.
std::vector<std::pair<std::string, bool>> KeywordForms(const std::string& keyword) {
  std::vector<std::pair<std::string, bool>> forms = {{keyword, true}};
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    std::string broken = keyword;
    broken[i] = static_cast<char>(broken[i] == '*' ? '+' : broken[i] | 0x20);  // lower case
    forms.emplace_back(broken, false);
  }
  return forms;
}

std::vector<std::string> Tails() {
  return {"",       " \"\xDA\xC4\xBF",  " \"\xC9\xCD", " \"   ",    " \"x",
          "  \xDA", "\"\"\"\"\"\"\"\"", "  ' ",        " CUSTNAME", " x PICTURE"};
}

void CheckLine(const StatedStep& s, const std::string& line, std::size_t& fired) {
  for (DecimalSeparator sep : {DecimalSeparator::kPoint, DecimalSeparator::kComma}) {
    const BothWays r = ConvertBothWays(line, sep);
    EXPECT_EQ(r.Disagreement(), "") << "step " << s.step << ", line: " << line;
    const std::string seen = s.step >= 7 ? AsScreenStepsSeeIt(line) : line;
    if (StatedHolds(s, seen)) {
      ++fired;
      EXPECT_EQ(r.by_rules.substr(0, s.rewritten.size()), s.rewritten)
          << "step " << s.step << " must apply to: " << line;
    } else if (s.step >= 7) {
      // Nothing else in these lines applies, but the comment rule.
      EXPECT_EQ(r.by_rules, Quoted(seen)) << "step " << s.step << " must not apply to: " << line;
    } else {
      EXPECT_EQ(r.by_rules, Quoted(line)) << "step " << s.step << " must not apply to: " << line;
    }
  }
}

TEST(TriggerBoundaries, EveryLengthAroundEveryTrigger) {
  for (const StatedStep& s : Steps()) {
    const std::size_t last = std::max(s.column - 1 + s.keyword.size(), s.frame_column);
    std::size_t fired = 0;
    std::vector<std::string> heads = s.heads;
    // Under a comment's brace the screen keywords stand one column further
    // left in the input line.
    if (s.step >= 7) {
      for (const std::string& h : s.heads) heads.push_back("*" + h.substr(2));
    }
    for (const std::string& head : heads) {
      for (const auto& [keyword, present] : KeywordForms(s.keyword)) {
        for (const std::string& tail : Tails()) {
          for (char fill : {' ', '"', 'x', '\xDA'}) {
            const std::string full = head + keyword + tail;
            for (std::size_t n = s.column - 1 - (head.size() < s.column - 1); n <= last + 2; ++n) {
              if (n == 0 && s.column == 1) continue;  // the empty line: no keyword either way
              std::string line = full.substr(0, n);
              line.resize(n, fill);
              CheckLine(s, line, fired);
              if (::testing::Test::HasFailure()) return;
            }
          }
        }
      }
    }
    EXPECT_GT(fired, 0u) << "step " << s.step << " never applied";
  }
}

}  // namespace
}  // namespace kestrel
