// One line through both ways of the translator: the steps one after another
// (ConvertByRules, the definition) and the way a run takes (ConvertInto,
// the direct way where it takes the line), each also as a caller that asks
// for the step that gave the line its final form. Each way gets a table
// layer of its own that writes down the calls made.
#pragma once

#include <string>

#include "support/logging_tables.h"
#include "translate/convert_line.h"

namespace kestrel::testing {

struct BothWays {
  std::string by_rules, as_run;
  std::string rules_calls, run_calls;
  bool direct = false;  // the direct way took the line
  // The same ways asked for the step: what they wrote, called and noted.
  std::string by_rules_noted, as_run_noted;
  std::string rules_noted_calls, run_noted_calls;
  int rules_step = 0, run_step = 0;

  // What differs, first found first; empty when the ways agree.
  std::string Disagreement() const {
    if (as_run != by_rules) return "line: run '" + as_run + "', rules '" + by_rules + "'";
    if (run_calls != rules_calls) return "calls: run " + run_calls + ", rules " + rules_calls;
    if (by_rules_noted != by_rules || as_run_noted != as_run) return "line when noting the step";
    if (rules_noted_calls != rules_calls || run_noted_calls != run_calls)
      return "calls when noting the step";
    if (run_step != rules_step) {
      return "step: run " + std::to_string(run_step) + ", rules " + std::to_string(rules_step);
    }
    return "";
  }
  bool Agree() const { return Disagreement().empty(); }
};

inline BothWays ConvertBothWays(const std::string& text, DecimalSeparator sep) {
  BothWays r;
  LoggingTables rule_tables, run_tables, rule_noted_tables, run_noted_tables;
  LineTranslator rules(rule_tables, sep), run(run_tables, sep);
  LineTranslator rules_noted(rule_noted_tables, sep), run_noted(run_noted_tables, sep);
  const Line line(text);
  char room[kLineRoom];
  r.by_rules.assign(room, rules.ConvertByRules(line.text(), room));
  r.direct = direct::ConvertDirect(line.text(), room) != direct::kNotDirect;
  r.as_run.assign(room, run.ConvertInto(line.text(), room));
  FinalStep rules_step, run_step;
  r.by_rules_noted.assign(room, rules_noted.ConvertByRules(line.text(), room, rules_step));
  r.as_run_noted.assign(room, run_noted.ConvertInto(line.text(), room, run_step));
  r.rules_calls = rule_tables.log;
  r.run_calls = run_tables.log;
  r.rules_noted_calls = rule_noted_tables.log;
  r.run_noted_calls = run_noted_tables.log;
  r.rules_step = rules_step.step();
  r.run_step = run_step.step();
  return r;
}

}  // namespace kestrel::testing
