#include "translate/convert_line.h"

#include "translate/keyword_rules.h"
#include "translate/screen_rules.h"
#include "translate/table_rules.h"

namespace kestrel {

Line LineTranslator::ConvertLine(const Line& line) {
  Line result;
  result.Resize(ConvertInto(line.text(), result.room()));
  return result;
}

// Every rule is tried on every line, in this order, and each sees the line
// as the rules before it left it; a match does not end the pipeline. Two
// facts about the rules' results let most lines go through with a few
// compares and a single copy:
//  - Rules 1 to 5 start at column 1 with different characters, and none of
//    their results starts with another one's keyword: at most one applies,
//    and the first character says which one may.
//  - A BOX or SAY result holds only digits, blanks, commas and "-" in
//    columns 9 to 11, so after one of rules 7 to 9 has applied the later
//    ones never do. Each of them reads the line correctly before the quote
//    rule, and quotes what it copies; so the quote rule (6) is carried out
//    by whichever rule writes the final line.
std::size_t LineTranslator::ConvertByRules(LineText line, char* room) {
  char rewritten[kLineRoom];
  LineWriter first(rewritten);
  bool applied = false;
  if (!line.empty()) {
    switch (line.At(1)) {
      case '*': applied = CommentRule(line, first); break;        // 1: "*"      -> {...}
      case 'S': applied = SelectRule(line, first); break;         // 2: "SELECT" -> Select(...);
      case 'U': applied = UseRule(line, first, tables_); break;   // 3: "USE"    -> Use(...);
      case 'C': applied = ClearRule(line, first); break;          // 4: "CLEAR"  -> ClrScr;
      case 'R': applied = ReadRule(line, first); break;           // 5: "READ"   -> ReadGets;
      default: break;
    }
  }
  const LineText working = applied ? first.text() : line;
  // Each screen rule is called only when the first character of its keyword
  // is in place, so that a line that none of them matches costs two
  // compares; the rule still makes its full test.
  const unsigned char at9 = working.size() >= 11 ? working.At(9) : 0;
  const bool may_box = working.size() >= 20 && working.At(15) == 'B';
  LineWriter out(room);
  if (!(may_box && BoxRule(working, out, sep_)) &&                 // 7: columns 15-17 "BOX"
      !(at9 == 'S' && SayRule(working, out, sep_)) &&              // 8: columns 9-11 "SAY"
      !(at9 == 'G' && GetRule(working, out, tables_, sep_))) {     // 9: columns 9-11 "GET"
    QuoteRule(working, out);                                       // 6: " becomes '
  }
  return out.size();
}

}  // namespace kestrel
