// The ways a run ends. The failure paths leave by throwing a RunEnd, which
// unwinds to the one place that runs the exit steps and yields the exit
// code; nothing deep inside the run ends the process itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/failure_numbers.h"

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

// A free-form run that completed and left lines for a programmer to finish:
// a code that no failure's low 8 bits and no signal give.
inline constexpr uint16_t kExitLeftForHand = 120;

struct RunEnd {
  EndKind kind = EndKind::kComplete;
  // The failure number or error code; for kInterrupted the exit code (255
  // for Ctrl-C, 128 and the signal's number for another signal); for
  // kComplete 0, or kExitLeftForHand.
  uint16_t number = 0;
  Site site = Site::kNone;
};

// The process exit code for an end. A failure whose low 8 bits are 0 would
// read as success, so it gives 1.
int ExitCodeFor(const RunEnd& end);

// The exit code for a signal that ends the run: 255 for Ctrl-C, as DOS
// gives; 128 and its number for any other, as a shell reports it.
uint16_t SignalExitCode(int signal);

// Why a run stops before its end, as it was met. The named constructors
// say, where the stop is made, whether a signal pending at that moment wins
// over it.
class StopReason {
 public:
  // A call that failed. A signal ending the run may have cut it short (a
  // FIFO, a full pipe): a pending signal wins.
  static StopReason CallFailed(uint16_t code, Site site) {
    return {EndKind::kRuntimeError, code, site, true};
  }
  // A console write that failed: as CallFailed, and the console is written
  // no more (one stuck on a full pipe would keep the run from ending).
  static StopReason ConsoleFailed(uint16_t code) { return CallFailed(code, Site::kConsole); }
  // A request refused for what it asks (a name too long, the input as the
  // output, a close that failed): it stands, whatever is pending.
  static StopReason Refused(uint16_t code, Site site) {
    return {EndKind::kRuntimeError, code, site, false};
  }
  // A layer's failure and its report. A pending signal is acted on at the
  // report's first write to the screen: it wins.
  static StopReason Report(uint16_t number, std::string_view message) {
    StopReason why{EndKind::kReport, number, Site::kNone, true};
    why.message_ = message;
    return why;
  }
  // A signal that asks the run to end.
  static StopReason Signal(int signal) {
    return {EndKind::kInterrupted, SignalExitCode(signal), Site::kNone, false};
  }
  // A write of the output that failed; `line`: the line whose bytes did not
  // all reach the file, where a run writing line by line would have
  // stopped. It comes before anything met since; a pending signal, which
  // is what cut it short, wins.
  static StopReason WriteFailed(uint16_t code, std::optional<int64_t> line) {
    StopReason why{EndKind::kRuntimeError, code, Site::kWriteOutput, true};
    why.write_ = true;
    why.line_ = line;
    return why;
  }
  // No memory for a request: a fault of the run-time layer. It stands.
  static StopReason NoMemory() {
    return {EndKind::kRuntimeError, kHeapOverflow, Site::kHeap, false};
  }

  // The end as it was met.
  RunEnd end() const { return {kind_, number_, site_}; }
  bool pending_signal_wins() const { return signal_wins_; }
  bool is_write() const { return write_; }
  std::optional<int64_t> line() const { return line_; }
  std::string_view message() const { return message_; }

 private:
  StopReason(EndKind kind, uint16_t number, Site site, bool signal_wins)
      : kind_(kind), number_(number), site_(site), signal_wins_(signal_wins) {}

  EndKind kind_;
  uint16_t number_;
  Site site_;
  bool signal_wins_;
  bool write_ = false;
  std::optional<int64_t> line_;
  std::string_view message_;
};

// How the run ends, and the count that the console shows for it.
struct EndDecision {
  RunEnd end;
  int64_t count = 0;
};

// The one decision of how a stopped run ends, and at which count: the
// reason as met, or the signal pending now where the reason gives way to
// it. A failed write ends at its own line.
EndDecision DecideEnd(const StopReason& why, int pending_signal, int64_t line_count);

}  // namespace kestrel
