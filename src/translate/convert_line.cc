#include "translate/convert_line.h"

#include "translate/rule_order.h"

namespace kestrel {
namespace {

// `note` is told of each step that changed the working line; the run's
// NoFinalStep makes no compare for it. Inlined in each way, so that the
// run's is the loop alone.
template <class Note>
[[gnu::always_inline]] inline std::size_t ApplySteps(LineText line, char* room,
                                                     const RuleContext& context, Note& note) {
  char spare[kLineRoom];
  LineText working = line;
  // Unrolled, each step's trigger and rewrite are constants: a keyword test
  // of a few compares and a direct call.
#pragma GCC unroll 9
  for (const Rule& rule : kRules) {
    if (!rule.trigger.Holds(working)) continue;
    // The new line is built in whichever buffer the working line is not in.
    LineWriter out(working.data() == room ? spare : room);
    if (rule.rewrite(working, out, context)) {
      if constexpr (Note::kNoted) {
        if (out.text().view() != working.view()) note.Changed(rule);
      }
      working = out.text();
    }
  }
  // The quote rule always applies, so the line is in one of the two rooms.
  if (working.data() != room) CopyChunks(working.data(), working.size(), room);
  return working.size();
}

}  // namespace

Line LineTranslator::ConvertLine(const Line& line) {
  Line result;
  result.Resize(ConvertInto(line.text(), result.room()));
  return result;
}

std::size_t LineTranslator::ConvertByRules(LineText line, char* room) {
  const RuleContext context{tables_, sep_};
  NoFinalStep none;
  return ApplySteps(line, room, context, none);
}

std::size_t LineTranslator::ConvertByRules(LineText line, char* room, FinalStep& step) {
  // Noted afresh: the note may hold the step of the line before, or one that
  // the fast path noted before it left this line to the steps.
  step = FinalStep{};
  const RuleContext context{tables_, sep_};
  return ApplySteps(line, room, context, step);
}

}  // namespace kestrel
