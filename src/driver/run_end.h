// The ways a run ends. The failure paths leave by throwing a RunEnd, which
// unwinds to the one place that runs the exit steps and yields the exit
// code; nothing deep inside the run ends the process itself.
#pragma once

#include <cstdint>

namespace kestrel {

enum class EndKind {
  kComplete,      // the summary line was shown
  kUsage,         // no argument: the usage line was shown
  kReport,        // a toolkit failure: the report window
  kRuntimeError,  // a failed file or console operation: the run-time error line
  kInterrupted,   // Ctrl-C
};

// The code location that a run-time error line names, one per failing site.
enum class Site : uint16_t {
  kNone = 0,
  kNameTooLong = 0x0112,
  kOpenInput = 0x0127,
  kSameFile = 0x0139,
  kCreateOutput = 0x0146,
  kReadInput = 0x0158,
  kWriteOutput = 0x016A,
  kCloseInput = 0x017D,
  kCloseOutput = 0x018F,
  kConsole = 0x01A3,
  kHeap = 0x01B8,
};

struct RunEnd {
  EndKind kind = EndKind::kComplete;
  uint16_t number = 0;  // failure number or error code
  Site site = Site::kNone;
};

// The process exit code for an end. A failure whose low 8 bits are 0 would
// read as success, so it gives 1.
int ExitCodeFor(const RunEnd& end);

}  // namespace kestrel
