#include "run/report_output.h"

#include "run/exit_codes.h"
#include "run/failure_text.h"

namespace kestrel {

bool ReportOutput::Write(std::string_view bytes) {
  if (stopped_) return false;
  const uint16_t err = device_.Write(bytes);
  if (err == 0) return true;
  stopped_ = true;
  if (!device_.ReaderGone()) failure_ = err;
  return false;
}

int ReportOutput::ExitCode(int decided, const std::function<void(const std::string&)>& say) const {
  if (failure_ == 0) return decided;
  say("cannot write standard output: " + FailureWords(failure_));
  return kExitTrouble;
}

}  // namespace kestrel
