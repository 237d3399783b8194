// A failure reporter for unit tests: remembers the failure and leaves by
// throwing it, as the run's reporter leaves by throwing its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/failure_reporter.h"

namespace kestrel::testing {

struct Reported {
  uint16_t number;
  std::string message;
};

class RecordingReporter final : public FailureReporter {
 public:
  void ReportFailure(uint16_t number, std::string_view message) override {
    if (number == 0) return;
    throw Reported{number, std::string(message)};
  }
};

}  // namespace kestrel::testing
