#include "translate/convert_line.h"

#include "translate/keyword_rules.h"
#include "translate/screen_rules.h"
#include "translate/table_rules.h"

namespace kestrel {

// Every rule is tried on every line, in this order, and each sees the line
// as the rules before it left it; a match does not end the pipeline.
Line LineTranslator::ConvertLine(const Line& line) {
  Line working = line;
  CommentRule(working);         // 1: column 1 "*"          -> {...}
  SelectRule(working);          // 2: columns 1-6 "SELECT"  -> Select(...);
  UseRule(working, tables_);    // 3: columns 1-3 "USE"     -> Use(...); opens the table
  ClearRule(working);           // 4: columns 1-5 "CLEAR"   -> ClrScr;
  ReadRule(working);            // 5: columns 1-4 "READ"    -> ReadGets;
  QuoteRule(working);           // 6: every line            -> " becomes '
  BoxRule(working, sep_);       // 7: columns 15-17 "BOX"   -> Box(...);
  SayRule(working, sep_);       // 8: columns 9-11 "SAY"    -> AT(...);
  GetRule(working, tables_, sep_);  // 9: columns 9-11 "GET" -> SayGet(...);
  return working;
}

}  // namespace kestrel
