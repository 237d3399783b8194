// One run of the translator from start-up to its end: the command line,
// the console, the run of the file (RunFile) with its progress count and
// summary, and every way the run can end. Failures unwind (as a RunEnd) to
// Execute, which runs the exit steps and yields the exit code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/console.h"
#include "driver/exit_steps.h"
#include "platform/screen/text_screen.h"
#include "platform/system/failure_reporter.h"
#include "platform/system/platform.h"
#include "run/file_run.h"
#include "run/run_end.h"
#include "run/run_stop.h"

namespace kestrel {

struct RunOptions {
  // Start-up leaves the screen model's cursor here (tests place it).
  int screen_start_row = 1;
  std::size_t read_block = FileRunSettings{}.read_block;
  std::size_t write_buffer = FileRunSettings{}.write_buffer;
};

class RunDriver final : public FailureReporter, public FileRunObserver {
 public:
  explicit RunDriver(Platform& platform, RunOptions options = {});
  ~RunDriver() override;

  // The whole run for the command-line arguments (without the program name).
  int Execute(const std::vector<std::string>& args);

  void ReportFailure(uint16_t number, std::string_view message) override;

  // What the run of the file shows on the console.
  uint16_t Progress(int64_t count) override { return console_->Progress(count); }
  void BeforeWait(int64_t count) override { console_->ShowCountBeforeWait(count); }
  bool CountDue(int64_t count, bool waiting) override { return console_->CountDue(count, waiting); }
  uint16_t Summary(int64_t count) override;
  uint16_t LeftForHand(int64_t number, std::string_view why) override;
  void Stopped(const FileRunStop& stop) override;
  int PendingSignal() override;
  const volatile std::sig_atomic_t* SignalFlag() override { return platform_.interrupts.flag(); }

  // The screen model behind the console (also on a terminal).
  const TextScreen& screen() const { return screen_; }
  int64_t line_count() const { return line_count_; }

 private:
  void StartUp();
  RunEnd Drive(const std::vector<std::string>& args);

  void Say(std::string_view text);
  int Finish(RunEnd end);

  Platform& platform_;
  RunOptions options_;
  ExitSteps exit_steps_;
  TextScreen screen_;
  std::unique_ptr<Console> console_;
  DecimalSeparator separator_ = DecimalSeparator::kPoint;
  // The block the screen-input unit sets aside for its GET table at
  // start-up. Nothing reads it: it is taken so that start-up fails with
  // 217 where memory is that short, as the toolkit's does.
  void* get_table_reserve_ = nullptr;

  int64_t line_count_ = 0;
  // The stops before the run of the file, and at its start-up.
  RunStop stop_{*this, line_count_};
};

// The process entry: real platform, arguments joined and split as DOS does.
int RunKestrelProcess(int argc, char** argv);

}  // namespace kestrel
