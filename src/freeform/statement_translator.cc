/*
 * Sends each statement to the function that writes its call, handing on the work areas and the
 * remembered literals. Statements have to come in program order, because a GET is looked up in
 * what the earlier ones left.
 */
#include "freeform/statement_translator.h"

#include "freeform/get_target.h"
#include "freeform/screen_calls.h"
#include "freeform/table_calls.h"
#include "translate/pascal_text.h"

namespace kestrel::freeform {

using dbase::StatementKind;

std::optional<StatementOutput> StatementTranslator::Translate(const dbase::DbaseStatement& s) {
  // Tested before the kind, so a refused assignment stores nothing in variables_.
  if (!s.refusal.empty()) return ByHand(s.refusal);
  switch (s.kind) {
    case StatementKind::kClearScreen:
      return Call(std::string(pascal::kClrScrStatement));
    case StatementKind::kRead:
      return ReadCall(s);
    case StatementKind::kSelect:
      return SelectCall(s, areas_);
    case StatementKind::kUse:
      return UseCall(s, areas_, tables_);
    case StatementKind::kSay:
      // A SAY with a GET falls through, and its text becomes the prompt of the one SayGet call.
      if (!s.get) return SayCall(s);
      [[fallthrough]];
    case StatementKind::kGet:
      return SayGetCall(s, LookUpGet(*s.get, areas_, tables_, variables_));
    case StatementKind::kBox:
    case StatementKind::kFrame:
    case StatementKind::kClearArea:
    case StatementKind::kClearRow:
      return BoxCall(s);
    case StatementKind::kPrompt:
    case StatementKind::kOtherAt:
      return ByHand("no call of the toolkit draws this form of @");
    case StatementKind::kAssign:
      // The assignment is kept as written, yet recorded for later GETs; without a literal value
      // its names are forgotten.
      variables_.Store(s.variables, s.value);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace kestrel::freeform
