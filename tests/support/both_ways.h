// One line through both ways of the translator: the steps one after another
// (ConvertByRules, the definition) and the way a run takes (ConvertInto,
// the direct way where it takes the line). Each gets a table layer of its
// own that writes down the calls made.
#pragma once

#include <string>

#include "support/logging_tables.h"
#include "translate/convert_line.h"

namespace kestrel::testing {

struct BothWays {
  std::string by_rules, as_run;
  std::string rules_calls, run_calls;
  bool direct = false;  // the direct way took the line

  bool Agree() const { return by_rules == as_run && rules_calls == run_calls; }
};

inline BothWays ConvertBothWays(const std::string& text, DecimalSeparator sep) {
  BothWays r;
  LoggingTables rule_tables, run_tables;
  LineTranslator rules(rule_tables, sep), run(run_tables, sep);
  const Line line(text);
  char room[kLineRoom];
  r.by_rules.assign(room, rules.ConvertByRules(line.text(), room));
  r.direct = direct::ConvertDirect(line.text(), room) != direct::kNotDirect;
  r.as_run.assign(room, run.ConvertInto(line.text(), room));
  r.rules_calls = rule_tables.log;
  r.run_calls = run_tables.log;
  return r;
}

}  // namespace kestrel::testing
