/*
 * Turns the way a run ended into the process exit code.
 */
#include "driver/run_end.h"

namespace kestrel {

int ExitCodeFor(const RunEnd& end) {
  switch (end.kind) {
    case EndKind::kComplete:
    case EndKind::kUsage: return 0;
    case EndKind::kInterrupted: return 255;
    case EndKind::kReport:
    case EndKind::kRuntimeError: {
      // 217 stays 217, while 256 has low byte 0 and gives 1.
      int low = end.number & 0xFF;
      return low == 0 ? 1 : low;
    }
  }
  return 1;
}

}  // namespace kestrel
