#include "run/run_end.h"

#include "platform/system/system.h"

namespace kestrel {

int ExitCodeFor(const RunEnd& end) {
  switch (end.kind) {
    case EndKind::kComplete:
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

EndDecision DecideEnd(const Stop& stop, const LastWrite& write, int pending_signal,
                      int64_t line_count) {
  const RunEnd by_signal{EndKind::kInterrupted, SignalExitCode(pending_signal), Site::kNone};
  if (write.error != 0) {
    const int64_t count = write.line.value_or(line_count);
    if (pending_signal != 0) return {by_signal, count};
    return {{EndKind::kRuntimeError, write.error, Site::kWriteOutput}, count};
  }
  if (stop.kind == EndKind::kInterrupted) {
    return {{EndKind::kInterrupted, SignalExitCode(stop.signal), Site::kNone}, line_count};
  }
  if (pending_signal != 0 && stop.signal_first) return {by_signal, line_count};
  return {{stop.kind, stop.number, stop.site}, line_count};
}

}  // namespace kestrel
