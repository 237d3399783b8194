// The one way a run stops before its end. What the output buffer holds is
// written out first (a run writing line by line would have written it),
// the end is decided with the signal pending now (DecideEnd), shown to the
// observer, and thrown as a RunEnd to the run's one exit path.
#pragma once

#include <cstdint>
#include <string>

#include "run/file_run.h"
#include "run/output_file.h"
#include "run/run_end.h"

namespace kestrel {

class RunStop {
 public:
  // `count`: the run's line count, which a stop makes the one shown.
  RunStop(FileRunObserver& observer, int64_t& count) : observer_(observer), count_(count) {}

  [[noreturn]] void Stop(const StopReason& why);
  // A pending signal ends the run here.
  void CheckSignal() {
    if (ending_) return;
    if (const int signal = observer_.PendingSignal()) Stop(StopReason::Signal(signal));
  }
  // The end for a memory request that found no memory, as Stop decides it
  // where that can be had.
  RunEnd NoMemory();

  // The output whose buffer a stop writes out first; null for none.
  void set_output(OutputFile* output) { output_ = output; }
  // In the line loop a stop makes the count shown exact.
  void set_counting(bool counting) { counting_ = counting; }
  bool counting() const { return counting_; }
  // From here the end is decided: a stop is only a report (a table that
  // cannot be closed), shown and thrown as it is.
  void set_ending() { ending_ = true; }
  // The message of the last report.
  const std::string& message() const { return message_; }

 private:
  FileRunObserver& observer_;
  int64_t& count_;
  OutputFile* output_ = nullptr;
  bool counting_ = false;
  bool stopping_ = false;
  bool ending_ = false;
  std::string message_;
};

}  // namespace kestrel
