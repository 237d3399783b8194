// The translator's short ways against the rules applied one by one. Layout:
// a flags byte (bit 0 decimal comma), then lines ended by CR, each cut to
// 255 characters. Invariants: ConvertInto, ConvertByRules and the model of
// the rules give the same line and make the same table calls.
#include <string>

#include "fuzz_check.h"
#include "support/logging_tables.h"
#include "support/reference_pipeline.h"
#include "translate/convert_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  if (size == 0) return 0;
  const DecimalSeparator sep = (data[0] & 1) ? DecimalSeparator::kComma : DecimalSeparator::kPoint;
  const std::string program(reinterpret_cast<const char*>(data) + 1, size - 1);
  testing::LoggingTables fast_tables, rule_tables, model_tables;
  LineTranslator fast(fast_tables, sep), rules(rule_tables, sep);
  for (std::size_t start = 0; start <= program.size();) {
    std::size_t end = program.find('\r', start);
    if (end == std::string::npos) end = program.size();
    const std::string text = program.substr(start, std::min<std::size_t>(end - start, kMaxLine));
    const Line line(text);
    const std::string want = testing::ReferenceConvert(text, model_tables, sep);
    char room[kLineRoom];
    KESTREL_FUZZ_REQUIRE(std::string(room, fast.ConvertInto(line.text(), room)) == want,
                         "ConvertInto gives the line of the rules");
    KESTREL_FUZZ_REQUIRE(std::string(room, rules.ConvertByRules(line.text(), room)) == want,
                         "ConvertByRules gives the line of the rules");
    KESTREL_FUZZ_REQUIRE(fast_tables.log == model_tables.log && rule_tables.log == model_tables.log,
                         "the same table calls in the same order");
    start = end + 1;
  }
  return 0;
}
