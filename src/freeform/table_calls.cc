#include "freeform/table_calls.h"

#include "freeform/area_following.h"
#include "freeform/one_variable_table.h"
#include "translate/pascal_text.h"
#include "translate/table_rules.h"

namespace kestrel::freeform {
namespace {

// The Use call as the fixed-column translation's USE rule writes it, from
// the line that rule reads; the table is opened here, not by the rule.
std::string UseText(std::string_view name) {
  const GetTarget none;
  OneVariableTable opens_nothing(none);
  const Line line("USE " + std::string(name));
  Line out;
  LineWriter writer(out.room());
  RewriteUse(line.text(), writer, RuleContext{opens_nothing, DecimalSeparator::kPoint});
  return std::string(writer.text().view());
}

}  // namespace

StatementOutput SelectCall(const dbase::DbaseStatement& s, AreaSelection& areas) {
  std::string why;
  if (!FollowSelect(s, areas, &why)) return ByHand(why);
  return Call(std::string(pascal::kSelect) + pascal::kOpen + s.argument +
              std::string(pascal::kCallEnd));
}

StatementOutput UseCall(const dbase::DbaseStatement& s, AreaSelection& areas, WorkAreas& tables) {
  using Kind = UseFollowed::Kind;
  const UseFollowed use = FollowUse(s, areas, tables);
  switch (use.kind) {
    case Kind::kInUnknown:
      return ByHand("USE ... IN: " + use.why);
    case Kind::kAreaUnknown:
      // The Use call, which opens in the current area, cannot say which.
      return ByHand("USE in the work area a SELECT chose at run time");
    case Kind::kClosed:
      return ByHand("USE alone closes the table of work area " + std::to_string(use.area));
    case Kind::kNamedAtRunTime:
      return ByHand("USE names its table at run time: " + s.argument);
    case Kind::kFailed:
      return ByHand("the table was not opened (failure " + std::to_string(use.opened.number) +
                    ": " + use.opened.message + ")");
    case Kind::kOpened:
      break;
  }
  std::vector<const dbase::Clause*> not_carried;
  for (const dbase::Clause& c : s.other_clauses) not_carried.push_back(&c);
  StatementOutput out = Call(UseText(s.argument));
  NotCarried(not_carried, pascal::kUse, out);
  return out;
}

}  // namespace kestrel::freeform
