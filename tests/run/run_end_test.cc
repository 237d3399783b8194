// The decision of how a stopped run ends: which end wins, the count shown
// and the exit code, for every way a run is stopped.
#include "run/run_end.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "driver/console.h"
#include "driver/exit_steps.h"
#include "driver/kestrel_texts.h"
#include "run/console_text.h"
#include "run/run_stop.h"
#include "support/fake_file_system.h"
#include "support/fake_platform.h"

namespace kestrel {
namespace {

// Each way in, with no signal pending and with one: which end wins, at
// which count. The run is on line 50.
TEST(DecideEnd, EveryWayARunStops) {
  const StopReason report = StopReason::Report(215, "Index file damaged");
  const StopReason open_failed = StopReason::CallFailed(2, Site::kOpenInput);
  const StopReason console_failed = StopReason::ConsoleFailed(160);
  const StopReason same_file = StopReason::Refused(5, Site::kSameFile);
  const StopReason close_failed = StopReason::Refused(6, Site::kCloseInput);
  const StopReason too_long = StopReason::Refused(3, Site::kNameTooLong);
  const StopReason no_memory = StopReason::NoMemory();
  const StopReason write_failed = StopReason::WriteFailed(101, 40);
  struct Case {
    const char* what;
    StopReason why;
    int pending;
    EndKind kind;
    uint16_t number;
    Site site;
    int64_t count;
    int exit_code;
  } cases[] = {
      {"a report", report, 0, EndKind::kReport, 215, Site::kNone, 50, 215},
      {"Ctrl-C before a report", report, kSignalInterrupt, EndKind::kInterrupted, 255, Site::kNone,
       50, 255},
      {"a failed open", open_failed, 0, EndKind::kRuntimeError, 2, Site::kOpenInput, 50, 2},
      {"an open cut short by SIGTERM", open_failed, kSignalTerminate, EndKind::kInterrupted, 143,
       Site::kNone, 50, 143},
      {"a console failure", console_failed, 0, EndKind::kRuntimeError, 160, Site::kConsole, 50,
       160},
      {"a console write cut short by Ctrl-C", console_failed, kSignalInterrupt,
       EndKind::kInterrupted, 255, Site::kNone, 50, 255},
      {"the input as the output", same_file, 0, EndKind::kRuntimeError, 5, Site::kSameFile, 50, 5},
      {"the input as the output, Ctrl-C pending", same_file, kSignalInterrupt,
       EndKind::kRuntimeError, 5, Site::kSameFile, 50, 5},
      {"a failed close, SIGHUP pending", close_failed, kSignalHangUp, EndKind::kRuntimeError, 6,
       Site::kCloseInput, 50, 6},
      {"a name too long, SIGTERM pending", too_long, kSignalTerminate, EndKind::kRuntimeError, 3,
       Site::kNameTooLong, 50, 3},
      {"no memory", no_memory, 0, EndKind::kRuntimeError, 203, Site::kHeap, 50, 203},
      {"no memory, Ctrl-C pending", no_memory, kSignalInterrupt, EndKind::kRuntimeError, 203,
       Site::kHeap, 50, 203},
      {"SIGTERM", StopReason::Signal(kSignalTerminate), kSignalTerminate, EndKind::kInterrupted,
       143, Site::kNone, 50, 143},
      {"SIGHUP", StopReason::Signal(kSignalHangUp), kSignalHangUp, EndKind::kInterrupted, 129,
       Site::kNone, 50, 129},
      {"Ctrl-C", StopReason::Signal(kSignalInterrupt), kSignalInterrupt, EndKind::kInterrupted, 255,
       Site::kNone, 50, 255},
      {"SIGTERM, then SIGINT pending", StopReason::Signal(kSignalTerminate), kSignalInterrupt,
       EndKind::kInterrupted, 143, Site::kNone, 50, 143},
      // A failed write ends at its own line.
      {"a failed write", write_failed, 0, EndKind::kRuntimeError, 101, Site::kWriteOutput, 40, 101},
      {"a write cut short by SIGTERM", write_failed, kSignalTerminate, EndKind::kInterrupted, 143,
       Site::kNone, 40, 143},
      {"a failed write without its line", StopReason::WriteFailed(160, std::nullopt), 0,
       EndKind::kRuntimeError, 160, Site::kWriteOutput, 50, 160},
  };
  for (const Case& c : cases) {
    const EndDecision d = DecideEnd(c.why, c.pending, 50);
    EXPECT_EQ(d.end.kind, c.kind) << c.what;
    EXPECT_EQ(d.end.number, c.number) << c.what;
    EXPECT_EQ(d.end.site, c.site) << c.what;
    EXPECT_EQ(d.count, c.count) << c.what;
    EXPECT_EQ(ExitCodeFor(d.end), c.exit_code) << c.what;
  }
  EXPECT_EQ(report.message(), "Index file damaged");
}

class StopWatcher final : public FileRunObserver {
 public:
  void Stopped(const FileRunStop& stop) override { shown.push_back(stop); }
  int PendingSignal() override { return pending; }
  std::vector<FileRunStop> shown;
  int pending = 0;
};

RunEnd StopWith(RunStop& stop, const StopReason& why) {
  try {
    stop.Stop(why);
  } catch (const RunEnd& end) {
    return end;
  }
}

// The stop around the decision: the output's buffer written out first,
// whose failure then comes first; a failed console not written to; a
// report at the end shown as it is.
TEST(RunStop, WritesOutTheBufferAndShowsTheEnd) {
  testing::FakeFileSystem disk;
  OpenedOutput opened;
  ASSERT_EQ(disk.OpenOutput("OUT.PAS", {}, &opened), 0);
  OutputFile out(disk, opened.handle, 512);
  for (int line = 1; line <= 3; ++line) ASSERT_EQ(out.WriteLine("x", line), 0);

  StopWatcher seen;
  int64_t count = 3;
  RunStop stop(seen, count);
  stop.set_output(&out);
  stop.set_counting(true);
  disk.write_error = 101;
  const RunEnd end = StopWith(stop, StopReason::Report(212, "Record too long"));
  EXPECT_EQ(end.kind, EndKind::kRuntimeError);  // the buffer's write came first
  EXPECT_EQ(end.number, 101);
  EXPECT_EQ(count, 1);  // the first line whose bytes did not reach the file
  ASSERT_EQ(seen.shown.size(), 1u);
  EXPECT_TRUE(seen.shown[0].counting);
  EXPECT_EQ(seen.shown[0].count, 1);
  (void)out.Close();

  StopWatcher console;
  console.pending = kSignalInterrupt;
  RunStop console_stop(console, count);
  EXPECT_EQ(StopWith(console_stop, StopReason::ConsoleFailed(29)).number, 255);
  EXPECT_TRUE(console.shown.empty());

  StopWatcher ending;
  ending.pending = kSignalTerminate;
  RunStop ending_stop(ending, count);
  ending_stop.set_ending();
  const RunEnd close = StopWith(ending_stop, StopReason::Report(6, "Failure to close T.DBF"));
  EXPECT_EQ(close.kind, EndKind::kReport);  // decided already: no signal wins
  ASSERT_EQ(ending.shown.size(), 1u);
  EXPECT_EQ(ending.shown[0].message, "Failure to close T.DBF");
  EXPECT_EQ(ending_stop.message(), "Failure to close T.DBF");
}

TEST(DecideEnd, WhatTheConsoleShowsForASignal) {
  EXPECT_EQ(StopMark(SignalExitCode(kSignalInterrupt)), "^C");
  EXPECT_EQ(StopMark(SignalExitCode(kSignalTerminate)),
            "Stopped by SIGTERM: the output is incomplete.");
  EXPECT_EQ(StopMark(SignalExitCode(kSignalQuit)), "Stopped by SIGQUIT: the output is incomplete.");
}

// The fixed form must say what the composed one says.
TEST(DecideEnd, TheFixedStartUpReportIsTheLogReport) {
  testing::FakeConsole device;
  LogConsole console(device, false);
  console.Report(217, "For GET table [SAYGET4]");
  EXPECT_EQ(device.bytes, kNoMemoryAtStartReport);
}

// Every step runs, whatever the one before it met; a table's report becomes
// the end, a shortage of memory does not.
// The steps run last registered first: a layer is undone before the ones
// it stands on.
TEST(ExitSteps, EveryStepRunsWhateverTheOneBeforeMet) {
  ExitSteps steps;
  std::string ran;
  steps.Register([&ran] { ran += '1'; });
  steps.Register([] { throw RunEnd{EndKind::kReport, 212, Site::kNone}; });
  steps.Register([&ran] { ran += '3'; });
  steps.Register([] { throw std::bad_alloc(); });
  steps.Register([&ran] { ran += '5'; });
  RunEnd end{EndKind::kRuntimeError, 101, Site::kWriteOutput};
  steps.RunAll(&end);
  EXPECT_EQ(ran, "531");
  steps.RunAll(&end);
  EXPECT_EQ(ran, "531") << "each step runs once";
  EXPECT_EQ(end.kind, EndKind::kReport);
  EXPECT_EQ(end.number, 212);
}

}  // namespace
}  // namespace kestrel
