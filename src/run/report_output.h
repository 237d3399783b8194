// Standard output of a front end that shows its report there
// (kestrel-screens, kestrel-survey). A reader that has gone away (a closed
// pipe: "| head") only stops the writing: the run finishes its files and
// ends as it would have, with no message. Any other failed write is a
// failure of the run: nothing more is written, and the run ends with
// kExitTrouble and a message that names the failure number. kestrel keeps
// a rule of its own for its console (StopReason::ConsoleFailed, run_end.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace kestrel {

class ReportOutput {
 public:
  explicit ReportOutput(ConsoleDevice& device) : device_(device) {}

  // Writes `bytes` while the writing goes on; false once it has stopped.
  bool Write(std::string_view bytes);
  // 0, or the failure number of the write that failed otherwise than by a
  // reader gone away.
  uint16_t failure() const { return failure_; }
  // The exit code of a run that came to `decided`: kExitTrouble after a
  // failed write, whose message `say` is given; else `decided`.
  int ExitCode(int decided, const std::function<void(const std::string&)>& say) const;
  ConsoleDevice& device() { return device_; }

 private:
  ConsoleDevice& device_;
  bool stopped_ = false;
  uint16_t failure_ = 0;
};

}  // namespace kestrel
