// The decision of how a stopped run ends: which end wins, the count shown
// and the exit code, for every way a run is stopped.
#include "run/run_end.h"

#include <gtest/gtest.h>

#include <new>

#include "driver/console.h"
#include "driver/exit_steps.h"
#include "run/console_text.h"
#include "support/fake_platform.h"

namespace kestrel {
namespace {

TEST(DecideEnd, EveryWayARunStops) {
  const Stop report{EndKind::kReport, 215, Site::kNone, 0, true};
  const Stop open_failed{EndKind::kRuntimeError, 2, Site::kOpenInput, 0, true};
  const Stop console_failed{EndKind::kRuntimeError, 160, Site::kConsole, 0, true};
  const Stop no_memory{EndKind::kRuntimeError, 203, Site::kHeap};
  const Stop term{EndKind::kInterrupted, 0, Site::kNone, kSignalTerminate};
  const LastWrite none;
  const LastWrite in_place{101, 40};
  struct Case {
    const char* what;
    Stop stop;
    LastWrite write;
    int pending;
    EndKind kind;
    uint16_t number;
    int64_t count;
    int exit_code;
  } cases[] = {
      {"a report", report, none, 0, EndKind::kReport, 215, 50, 215},
      {"Ctrl-C before a report", report, none, kSignalInterrupt, EndKind::kInterrupted, 255, 50,
       255},
      {"a failed open", open_failed, none, 0, EndKind::kRuntimeError, 2, 50, 2},
      {"an open cut short by SIGTERM", open_failed, none, kSignalTerminate, EndKind::kInterrupted,
       143, 50, 143},
      {"a console failure", console_failed, none, 0, EndKind::kRuntimeError, 160, 50, 160},
      {"a console write cut short by Ctrl-C", console_failed, none, kSignalInterrupt,
       EndKind::kInterrupted, 255, 50, 255},
      {"no memory, Ctrl-C pending", no_memory, none, kSignalInterrupt, EndKind::kRuntimeError, 203,
       50, 203},
      {"SIGTERM", term, none, kSignalTerminate, EndKind::kInterrupted, 143, 50, 143},
      {"SIGHUP",
       {EndKind::kInterrupted, 0, Site::kNone, kSignalHangUp},
       none,
       kSignalHangUp,
       EndKind::kInterrupted,
       129,
       50,
       129},
      {"Ctrl-C",
       {EndKind::kInterrupted, 0, Site::kNone, kSignalInterrupt},
       none,
       kSignalInterrupt,
       EndKind::kInterrupted,
       255,
       50,
       255},
      // The output's write comes first, at its own line.
      {"a report after a failed write", report, in_place, 0, EndKind::kRuntimeError, 101, 40, 101},
      {"no memory after a failed write", no_memory, in_place, 0, EndKind::kRuntimeError, 101, 40,
       101},
      {"a write cut short by SIGTERM", term, in_place, kSignalTerminate, EndKind::kInterrupted, 143,
       40, 143},
      {"a write in place cut short by Ctrl-C", open_failed, in_place, kSignalInterrupt,
       EndKind::kInterrupted, 255, 40, 255},
      {"a failed write without its line",
       report,
       {160, std::nullopt},
       0,
       EndKind::kRuntimeError,
       160,
       50,
       160},
  };
  for (const Case& c : cases) {
    const EndDecision d = DecideEnd(c.stop, c.write, c.pending, 50);
    EXPECT_EQ(d.end.kind, c.kind) << c.what;
    EXPECT_EQ(d.end.number, c.number) << c.what;
    EXPECT_EQ(d.count, c.count) << c.what;
    EXPECT_EQ(ExitCodeFor(d.end), c.exit_code) << c.what;
  }
  EXPECT_EQ(DecideEnd(report, in_place, 0, 50).end.site, Site::kWriteOutput);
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
TEST(ExitSteps, EveryStepRunsWhateverTheOneBeforeMet) {
  ExitSteps steps;
  int ran = 0;
  steps.Register([&ran] { ++ran; });
  steps.Register([] { throw RunEnd{EndKind::kReport, 212, Site::kNone}; });
  steps.Register([&ran] { ++ran; });
  steps.Register([] { throw std::bad_alloc(); });
  RunEnd end{EndKind::kRuntimeError, 101, Site::kWriteOutput};
  steps.RunAll(&end);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(end.kind, EndKind::kReport);
  EXPECT_EQ(end.number, 212);
}

}  // namespace
}  // namespace kestrel
