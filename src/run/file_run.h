// The run of one file: the input opened, the output created, the header
// block and every translated line written, the tables a program's USE
// lines name looked up, and the end decided, exactly as kestrel does it;
// the outcome is returned as a value. A front end adds its console, its
// signals and its process around it; what the run has to show goes to the
// observer, when it happens.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "freeform/out_line.h"
#include "platform/files/file_system.h"
#include "run/command_line.h"
#include "run/run_end.h"
#include "translate/decimal_separator.h"

namespace kestrel {

// Lines between two offers of the count: a redraw is decided by a look at
// the clock, and the clock is not looked at on every line.
inline constexpr int64_t kProgressStride = 256;

// How a run that stopped before its end is shown: the count made exact when
// it stopped in the line loop, then the signal's mark or the report.
struct FileRunStop {
  RunEnd end;
  int64_t count = 0;
  bool counting = false;     // stopped in the line loop
  std::string_view message;  // kReport: the report's message
};

// What the caller sees while a run goes on. Default bodies: an observer
// overrides what it needs.
class FileRunObserver {
 public:
  virtual ~FileRunObserver() = default;
  // True when the caller wants LineTranslated for every line (costs a call
  // per line).
  virtual bool WantsLines() const { return false; }
  // After each line: its number (1-based), the input line, the line written
  // for it and the step of the translator that gave it that form (0: none;
  // translate/final_step.h).
  virtual void LineTranslated(int64_t /*number*/, std::string_view /*in*/, std::string_view /*out*/,
                              int /*step*/) {}
  // A USE line looked for a table: the name as the line gives it and the
  // outcome (0 opened, else the failure number of the report that ends the
  // run).
  virtual void TableLooked(std::string_view /*name*/, uint16_t /*failure*/) {}
  // The count of the line about to be translated, offered on the first line
  // and on every kProgressStride-th when CountDue; a non-zero return is a
  // failed console write (its code).
  virtual uint16_t Progress(int64_t /*count*/) { return 0; }
  // Whether Progress (or, `waiting`, BeforeWait) would draw `count` now.
  // The run writes out what its output buffer holds before a count is
  // drawn, so that no count shown passes a line whose bytes might still fail
  // to reach the file; Progress and BeforeWait are called only when due.
  virtual bool CountDue(int64_t /*count*/, bool /*waiting*/) { return false; }
  // Before the run waits for more input, in the line loop, when CountDue: the
  // count so far.
  virtual void BeforeWait(int64_t /*count*/) {}
  // Every line written out, before the files are closed: kestrel's summary.
  // A non-zero return is a failed console write (its code).
  virtual uint16_t Summary(int64_t /*count*/) { return 0; }
  // The run stops before its end, or closing the table still open at its
  // end failed (a report). Not called for a stop that the observer's own
  // failed console write caused.
  virtual void Stopped(const FileRunStop& /*stop*/) {}
  // Free form: a line left for a programmer to finish, and why. Told in
  // line order, after the line is written; a non-zero return is a failed
  // console write (its code).
  virtual uint16_t LeftForHand(int64_t /*number*/, std::string_view /*why*/) { return 0; }
  // The number of a signal that should end the run now (0: none). Asked at
  // every point where kestrel checks for Ctrl-C.
  virtual int PendingSignal() { return 0; }
  // Where PendingSignal is 0 as long as a flag is, that flag: the line loop
  // then loads it on every line and asks PendingSignal only once it is set.
  virtual const volatile std::sig_atomic_t* SignalFlag() { return nullptr; }
};

struct FileRunSettings {
  DecimalSeparator separator = DecimalSeparator::kPoint;
  // Bytes per read of the input, and of the output's buffer; the run takes
  // less for a small regular input.
  std::size_t read_block = std::size_t{1} << 20;
  std::size_t write_buffer = std::size_t{1} << 20;
  // Read the program as dBASE reads it (freeform/) instead of by the fixed
  // columns; tables are then opened for reading only and never end the run.
  bool free_form = false;
};

struct FileRunOutcome {
  RunEnd end;              // kComplete, kReport, kRuntimeError or kInterrupted
  int exit_code = 0;       // exactly what kestrel exits with for this end
  int64_t line_count = 0;  // the count kestrel shows last (the failing line on a failure)
  std::string message;     // kReport: the report's message; else empty
  freeform::FreeFormCounts free_form;  // free form: what became of the statements
};

// What keeps an existing file named as the output: a program whatever its
// bytes, else a table of any kind.
using OutputKeeperFn = bool (*)(const unsigned char*, std::size_t, uint64_t);
OutputKeeperFn OutputKeeper(std::string_view path);

// A name longer than this would be cut into the name of another file.
bool NameTooLong(const FileNames& names);

// Opens names.in, creates names.out, writes the header block and every
// translated line, as kestrel does, through `files` (relative names
// resolved by that file system). Nothing is left open or held between two
// calls; calls on different FileSystem objects may run on different
// threads at once.
FileRunOutcome RunFile(FileSystem& files, const FileNames& names, const FileRunSettings& settings,
                       FileRunObserver* observer = nullptr);

}  // namespace kestrel
