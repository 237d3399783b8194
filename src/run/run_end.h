// The ways a run ends. The failure paths leave by throwing a RunEnd, which
// unwinds to the one place that runs the exit steps and yields the exit
// code; nothing deep inside the run ends the process itself.
#pragma once

#include <cstdint>
#include <optional>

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
  // The failure number or error code; for kInterrupted the exit code (255
  // for Ctrl-C, 128 and the signal's number for another signal).
  uint16_t number = 0;
  Site site = Site::kNone;
};

// The process exit code for an end. A failure whose low 8 bits are 0 would
// read as success, so it gives 1.
int ExitCodeFor(const RunEnd& end);

// What stopped a run before its end, as the driver met it.
struct Stop {
  EndKind kind = EndKind::kRuntimeError;  // kReport, kRuntimeError or kInterrupted
  uint16_t number = 0;
  Site site = Site::kNone;
  int signal = 0;  // kInterrupted: the signal's number
  // A failed call that a signal ending the run may have cut short, or a
  // report that a signal came before: a pending signal then ends the run.
  bool signal_first = false;
};

// The outcome of writing out what the output held when the run stopped,
// or of the write that stopped it.
struct LastWrite {
  uint16_t error = 0;
  std::optional<int64_t> line;  // the line whose bytes did not all reach the file
};

// How the run ends, and the count that the console shows for it.
struct EndDecision {
  RunEnd end;
  int64_t count = 0;
};

// The one decision of how a stopped run ends. A failed write of the output
// comes first: a run writing line by line would have met it before
// anything else, at its own line; unless a signal was pending, which is
// what cut it short. Then a pending signal, for
// a stop that it may have caused. Then the stop as it was met.
EndDecision DecideEnd(const Stop& stop, const LastWrite& write, int pending_signal,
                      int64_t line_count);

// The exit code for a signal that ends the run: 255 for Ctrl-C, as DOS
// gives; 128 and its number for any other, as a shell reports it.
uint16_t SignalExitCode(int signal);

}  // namespace kestrel
