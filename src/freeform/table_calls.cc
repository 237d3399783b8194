#include "freeform/table_calls.h"

#include "freeform/one_variable_table.h"
#include "translate/pascal_text.h"
#include "translate/table_rules.h"

namespace kestrel::freeform {
namespace {

// The alias dBASE gives a table opened without ALIAS: its file's name,
// without the directory and the extension.
std::string_view FileAlias(std::string_view name) {
  const std::size_t start = name.find_last_of("\\/:");
  name = start == std::string_view::npos ? name : name.substr(start + 1);
  return name.substr(0, name.find('.'));
}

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
  if (s.named_at_run_time) {
    areas.Select(std::nullopt);
    return ByHand("SELECT names its work area at run time: " + s.argument);
  }
  std::string why;
  const std::optional<int> area = areas.Resolve(s.argument, &why);
  if (!area) return ByHand(why);
  areas.Select(area);
  return Call(std::string(pascal::kSelect) + pascal::kOpen + s.argument +
              std::string(pascal::kCallEnd));
}

StatementOutput UseCall(const dbase::DbaseStatement& s, AreaSelection& areas, WorkAreas& tables) {
  // IN opens the table in the area it names, the current one staying
  // current; the Use call, which opens in the current area, cannot say so.
  std::optional<int> area = areas.current();
  std::vector<const dbase::Clause*> not_carried;
  for (const dbase::Clause& c : s.other_clauses) {
    not_carried.push_back(&c);
    if (c.keyword != "IN") continue;
    std::string why;
    area = areas.Resolve(dbase::Trim(std::string_view(c.text).substr(c.keyword.size())), &why);
    if (!area) return ByHand("USE ... IN: " + why);
  }
  if (!area) return ByHand("USE in the work area a SELECT chose at run time");
  const std::string line = "the USE of line " + std::to_string(s.first_line);
  if (s.argument.empty()) {
    (void)tables.Use(*area, "");
    areas.Closed(*area);
    return ByHand("USE alone closes the table of work area " + std::to_string(*area));
  }
  const std::string alias = s.alias.empty() ? std::string(FileAlias(s.argument)) : s.alias;
  if (s.named_at_run_time) {
    (void)tables.Use(*area, "");
    areas.Used(*area, alias, line + " names its table at run time");
    return ByHand("USE names its table at run time: " + s.argument);
  }
  const TableOutcome opened = tables.Use(*area, s.argument);
  if (opened.number != 0) {
    const std::string failure = "failure " + std::to_string(opened.number) + ": " + opened.message;
    areas.Used(*area, alias, line + " opened no table (" + failure + ")");
    return ByHand("the table was not opened (" + failure + ")");
  }
  areas.Used(*area, alias, {});
  StatementOutput out = Call(UseText(s.argument));
  NotCarried(not_carried, pascal::kUse, out);
  return out;
}

}  // namespace kestrel::freeform
