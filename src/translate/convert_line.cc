#include "translate/convert_line.h"

#include "translate/rule_order.h"

namespace kestrel {

Line LineTranslator::ConvertLine(const Line& line) {
  Line result;
  result.Resize(ConvertInto(line.text(), result.room()));
  return result;
}

std::size_t LineTranslator::ConvertByRules(LineText line, char* room) {
  const RuleContext context{tables_, sep_};
  char spare[kLineRoom];
  LineText working = line;
  // Unrolled, each step's trigger and rewrite are constants: a keyword test
  // of a few compares and a direct call.
#pragma GCC unroll 9
  for (const Rule& rule : kRules) {
    if (!rule.trigger.Holds(working)) continue;
    // The new line is built in whichever room the working line is not in.
    LineWriter out(working.data() == room ? spare : room);
    if (rule.rewrite(working, out, context)) working = out.text();
  }
  // The quote rule always applies, so the line is in one of the two rooms.
  if (working.data() != room) CopyChunks(working.data(), working.size(), room);
  return working.size();
}

}  // namespace kestrel
