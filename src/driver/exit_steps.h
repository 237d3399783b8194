// The exit steps: each layer registers one when it starts; every end of a
// run runs them once, in the reverse order of registration.
#pragma once

#include <functional>
#include <vector>

#include "run/run_end.h"

namespace kestrel {

class ExitSteps {
 public:
  // Room for every layer's step before any layer starts: registering then
  // never needs memory, so no memory never leaves a layer started (Ctrl-C
  // handling, the terminal's echo) without the step that undoes it.
  ExitSteps() { steps_.reserve(kRoom); }
  void Register(std::function<void()> step) { steps_.push_back(std::move(step)); }

  // Runs every registered step once, last first. A step that reports a
  // failure (a table that cannot be closed) makes that report the end of the
  // run; the steps after it still run.
  void RunAll(RunEnd* end);

 private:
  static constexpr std::size_t kRoom = 8;
  std::vector<std::function<void()>> steps_;
};

}  // namespace kestrel
