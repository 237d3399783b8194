// The direct way for common lines against the steps applied one by one.
// Layout: a flags byte (bit 0 decimal comma), then lines ended by CR, each
// cut to 255 characters. Invariant: ConvertInto gives the line that
// ConvertByRules gives, with the same table calls in the same order.
#include <string>

#include "fuzz_check.h"
#include "support/both_ways.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  if (size == 0) return 0;
  const DecimalSeparator sep = (data[0] & 1) ? DecimalSeparator::kComma : DecimalSeparator::kPoint;
  const std::string program(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (std::size_t start = 0; start <= program.size();) {
    std::size_t end = program.find('\r', start);
    if (end == std::string::npos) end = program.size();
    const std::string text = program.substr(start, std::min<std::size_t>(end - start, kMaxLine));
    const testing::BothWays r = testing::ConvertBothWays(text, sep);
    KESTREL_FUZZ_REQUIRE(r.as_run == r.by_rules, "ConvertInto gives the line of the steps");
    KESTREL_FUZZ_REQUIRE(r.run_calls == r.rules_calls, "the same table calls in the same order");
    start = end + 1;
  }
  return 0;
}
