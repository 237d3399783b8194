/*
 * Counts lines by the step that last changed them; slot 0 is for unchanged lines, so step k
 * belongs to kRules[k - 1].
 */
#include "survey/line_tally.h"

#include "translate/keyword_rules.h"

namespace kestrel::survey {

std::string LineKindName(std::size_t kind) {
  if (kind == 0) return "unchanged";
  const Rule& rule = kRules[kind - 1];
  if (rule.rewrite == RewriteQuotes) return "quotes";
  return std::string(rule.trigger.literal);
}

void LineTally::Count(std::string_view in, std::string_view out, int step) {
  // The texts decide before the step: a line that came out equal counts as unchanged even when
  // `step` is not 0.
  ++counts_[in == out ? 0 : static_cast<std::size_t>(step)];
}

bool RewritesMore(int step) {
  return step > 0 && static_cast<std::size_t>(step) <= kRules.size() &&
         kRules[static_cast<std::size_t>(step) - 1].rewrite != RewriteQuotes;
}

int64_t AllLines(const std::array<int64_t, kLineKinds>& counts) {
  int64_t n = 0;
  for (int64_t k : counts) n += k;
  return n;
}

int64_t LineTally::translated() const {
  int64_t n = 0;
  for (std::size_t k = 1; k < kLineKinds; ++k) n += counts_[k];
  return n;
}

}  // namespace kestrel::survey
