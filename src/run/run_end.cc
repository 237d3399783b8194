#include "run/run_end.h"

#include "platform/system/system.h"

namespace kestrel {

int ExitCodeFor(const RunEnd& end) {
  switch (end.kind) {
    case EndKind::kComplete:
      return end.number;  // 0, or kExitLeftForHand
    case EndKind::kUsage:
      return 0;
    case EndKind::kInterrupted:
      return end.number != 0 ? end.number : 255;
    case EndKind::kReport:
    case EndKind::kRuntimeError: {
      int low = end.number & 0xFF;
      return low == 0 ? 1 : low;
    }
  }
  return 1;
}

uint16_t SignalExitCode(int signal) {
  return signal == kSignalInterrupt || signal <= 0 ? 255 : static_cast<uint16_t>(128 + signal);
}

EndDecision DecideEnd(const StopReason& why, int pending_signal, int64_t line_count) {
  const int64_t count = why.line().value_or(line_count);
  if (pending_signal != 0 && why.pending_signal_wins()) {
    return {{EndKind::kInterrupted, SignalExitCode(pending_signal), Site::kNone}, count};
  }
  return {why.end(), count};
}

}  // namespace kestrel
