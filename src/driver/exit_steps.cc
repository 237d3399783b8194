#include "driver/exit_steps.h"

#include <new>

namespace kestrel {

void ExitSteps::RunAll(RunEnd* end) {
  while (!steps_.empty()) {
    std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();  // taken off first, so that no step can run twice
    try {
      step();
    } catch (const RunEnd& report) {
      if (report.kind == EndKind::kReport) *end = report;
    } catch (const std::bad_alloc&) {
      // A step that finds no memory leaves the others to run all the same.
    }
  }
}

}  // namespace kestrel
