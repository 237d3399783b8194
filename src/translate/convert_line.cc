#include "translate/convert_line.h"

#include "translate/keyword_rules.h"
#include "translate/screen_rules.h"
#include "translate/table_rules.h"

namespace kestrel {
namespace {

// Cheap first looks for rules 7 to 9: the first character of each keyword.
// The quote rule never changes their outcome.
bool MayBox(const Line& l) { return l.size() >= 20 && l.At(15) == 'B'; }
bool MaySay(const Line& l) { return l.size() >= 11 && l.At(9) == 'S'; }
bool MayGet(const Line& l) { return l.size() >= 11 && l.At(9) == 'G'; }

}  // namespace

// Every rule is tried on every line, in this order, and each sees the line
// as the rules before it left it; a match does not end the pipeline.
//
// A rule that applies writes its new line into the other of two buffers, so
// no line is copied back; the buffers are picked so that the usual last
// rewrite lands in `result`, which is the value returned. Each rule call is
// guarded by the first character of the rule's own keyword, so that a line
// that no rule matches costs a few compares; the rule still makes its full
// test.
Line LineTranslator::ConvertLine(const Line& line) {
  Line result;
  Line scratch;
  const Line* cur = &line;
  auto apply = [&](bool applied, Line& out) {
    if (applied) cur = &out;
  };
  // Rules 1 to 5 start at column 1 with different characters, and none of
  // their results starts with another one's keyword: at most one applies.
  if (!line.empty()) {
    switch (line.At(1)) {
      case '*': apply(CommentRule(line, result), result); break;          // 1: "*"      -> {...}
      case 'S': apply(SelectRule(line, result), result); break;           // 2: "SELECT" -> Select(...);
      case 'U': apply(UseRule(line, result, tables_), result); break;     // 3: "USE"    -> Use(...);
      case 'C': apply(ClearRule(line, result), result); break;            // 4: "CLEAR"  -> ClrScr;
      case 'R': apply(ReadRule(line, result), result); break;             // 5: "READ"   -> ReadGets;
      default: break;
    }
  }
  // 6: every line, " becomes '; into scratch when a screen rule may follow.
  Line& quoted = (MayBox(*cur) || MaySay(*cur) || MayGet(*cur)) ? scratch : result;
  QuoteRule(*cur, quoted);
  cur = &quoted;
  auto other = [&]() -> Line& { return cur == &result ? scratch : result; };
  if (MayBox(*cur)) {  // 7: columns 15-17 "BOX"
    Line& out = other();
    apply(BoxRule(*cur, out, sep_), out);
  }
  if (MaySay(*cur)) {  // 8: columns 9-11 "SAY"
    Line& out = other();
    apply(SayRule(*cur, out, sep_), out);
  }
  if (MayGet(*cur)) {  // 9: columns 9-11 "GET"
    Line& out = other();
    apply(GetRule(*cur, out, tables_, sep_), out);
  }
  if (cur != &result) result = *cur;
  return result;
}

}  // namespace kestrel
