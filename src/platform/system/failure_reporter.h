// How the toolkit's layers end the run on a failure: with a failure number
// and a message, shown in the report window. The call does not return; the
// run leaves through its single exit path.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

class FailureReporter {
 public:
  virtual ~FailureReporter() = default;
  // For number 0 it returns at once; otherwise it never returns.
  virtual void ReportFailure(uint16_t number, std::string_view message) = 0;
};

}  // namespace kestrel
