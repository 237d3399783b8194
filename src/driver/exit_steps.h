// The exit steps: each layer registers one when it starts; every end of a
// run runs them once, in the reverse order of registration.
#pragma once

#include <functional>
#include <vector>

#include "run/run_end.h"

namespace kestrel {

class ExitSteps {
 public:
  void Register(std::function<void()> step) { steps_.push_back(std::move(step)); }

  // Runs every registered step once, last first. A step that reports a
  // failure (a table that cannot be closed) makes that report the end of the
  // run; the steps after it still run.
  void RunAll(RunEnd* end);

 private:
  std::vector<std::function<void()>> steps_;
};

}  // namespace kestrel
