#include "driver/exit_steps.h"

namespace kestrel {

void ExitSteps::RunAll(RunEnd* end) {
  while (!steps_.empty()) {
    std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();  // taken off first, so that no step can run twice
    try {
      step();
    } catch (const RunEnd& report) {
      if (report.kind == EndKind::kReport) *end = report;
    }
  }
}

}  // namespace kestrel
