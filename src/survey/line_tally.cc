#include "survey/line_tally.h"

#include "translate/convert_line.h"
#include "translate/keyword_rules.h"
#include "translate/line.h"

namespace kestrel::survey {
namespace {

// Tables that hold every field: the steps apply as they would with the
// program's own table, whose answers only fill in the rewritten line.
class NoTables final : public TableLayer {
 public:
  void Use(std::string_view) override {}
  uint8_t FieldNo(std::string_view) override { return 0; }
  char FieldType(uint8_t) override { return 'C'; }
  uint8_t FieldLen(uint8_t) override { return 0; }
  uint8_t FieldDec(uint8_t) override { return 0; }
};

}  // namespace

std::string LineKindName(std::size_t kind) {
  if (kind == 0) return "unchanged";
  const Rule& rule = kRules[kind - 1];
  if (rule.rewrite == RewriteQuotes) return "quotes";
  return std::string(rule.trigger.literal);
}

std::size_t DecidingStep(std::string_view in) {
  NoTables tables;
  LineTranslator translator(tables, DecimalSeparator::kPoint);
  const Line line(in);
  char room[kLineRoom];
  FinalStep step;
  translator.ConvertInto(line.text(), room, step);
  return static_cast<std::size_t>(step.step());
}

void LineTally::Count(std::string_view in, std::string_view out) {
  ++counts_[in == out ? 0 : DecidingStep(in)];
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
