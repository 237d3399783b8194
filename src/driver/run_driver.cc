#include "driver/run_driver.h"

#include <cstdio>
#include <new>

#include "platform/failure_numbers.h"
#include "platform/files/dos_error.h"
#include "platform/system/locale_env.h"
#include "platform/system/memory_reserve.h"
#include "platform/system/real_platform.h"
#include "run/command_line.h"
#include "run/console_text.h"
#include "translate/decimal_separator.h"
#include "translate/line.h"

namespace kestrel {
namespace {

constexpr std::size_t kGetTableBytes = 512;

}  // namespace

RunDriver::RunDriver(Platform& platform, RunOptions options)
    : platform_(platform), options_(options) {}

RunDriver::~RunDriver() = default;

int RunDriver::Execute(const std::vector<std::string>& args) {
  RunEnd end;
  try {
    StartUp();
    end = Drive(args);
  } catch (const RunEnd& e) {
    end = e;
  } catch (const std::bad_alloc&) {
    end = OutOfMemory();
  }
  return Finish(end);
}

// No room for a memory request is a fault of the run-time layer: its
// run-time error line.
RunEnd RunDriver::OutOfMemory() {
  try {
    StopRun({EndKind::kRuntimeError, kHeapOverflow, Site::kHeap});
  } catch (const RunEnd& e) {
    return e;
  } catch (const std::bad_alloc&) {
  }
  return RunEnd{EndKind::kRuntimeError, kHeapOverflow, Site::kHeap};
}

// From here the end is decided: nothing that comes now changes it.
int RunDriver::Finish(RunEnd end) {
  ending_ = true;
  exit_steps_.RunAll(&end);
  // Where not even the line can be composed, the exit code still says it.
  if (end.kind == EndKind::kRuntimeError) {
    try {
      (void)platform_.std_out.Write(RuntimeErrorLine(end.number, end.site));
    } catch (const std::bad_alloc&) {
    }
  }
  return ExitCodeFor(end);
}

// Start-up, layer by layer; each registers the step that undoes it.
void RunDriver::StartUp() {
  // The run-time layer: Ctrl-C noted from here on.
  platform_.interrupts.Install();
  exit_steps_.Register([this] { platform_.interrupts.Restore(); });

  // The text screen, or a log where the console is not a terminal.
  ConsoleDevice& device = platform_.console;
  if (device.IsTerminal()) {
    screen_.GotoXY(1, options_.screen_start_row);
    console_ = std::make_unique<ScreenConsole>(screen_, device, platform_.clock, device.Utf8());
    device.QuietControlEcho();
    exit_steps_.Register([&device] { device.RestoreControlEcho(); });
  } else {
    console_ = std::make_unique<LogConsole>(device, device.Utf8());
  }

  // The base unit: the country setting fixes the decimal separator.
  std::optional<std::string> country = platform_.env.Get("COUNTRY");
  std::optional<std::string> locale = NumericLocale(platform_.env);
  separator_ = ChooseDecimalSeparator(country, locale, platform_.env.SystemCountry());

  // The screen-input unit sets aside its GET table.
  get_table_reserve_ = platform_.memory.Allocate(kGetTableBytes);
  if (get_table_reserve_ == nullptr) ReportFailure(kInsufficientMemory, "For GET table [SAYGET4]");
  exit_steps_.Register([this] {
    platform_.memory.Free(get_table_reserve_);
    get_table_reserve_ = nullptr;
    console_->RestoreCursor();
  });
}

RunEnd RunDriver::Drive(const std::vector<std::string>& argv) {
  std::vector<std::string> args = SplitArguments(JoinArguments(argv));
  if (InfoRequest request = InfoRequestOf(args); request != InfoRequest::kNone) {
    // Help and version go to standard output, without the banner, as a
    // Unix user expects; a failed write is not taken for success.
    if (uint16_t err = platform_.std_out.Write(InfoText(request))) {
      return RunEnd{EndKind::kRuntimeError, err, Site::kConsole};
    }
    return RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  Say(BannerLine());
  Say(kNoticeLine);
  Say("");
  if (args.empty()) {
    Say(kUsageLine);
    return RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  const FileNames names = FileNamesFromArgs(args);
  if (NameTooLong(names)) AbortRun(kPathNotFound, Site::kNameTooLong);
  Say(names.in + std::string(kNamesSeparator) + names.out);
  Say("");
  const FileRunSettings settings{separator_, options_.read_block, options_.write_buffer};
  const FileRunOutcome outcome = RunFile(platform_.files, names, settings, this);
  line_count_ = outcome.line_count;
  return outcome.end;
}

uint16_t RunDriver::Summary(int64_t count) { return console_->Line(SummaryText(count)); }

void RunDriver::Stopped(const FileRunStop& stop) {
  if (stop.counting) console_->Stopped(stop.count);
  Show(stop.end, stop.message);
}

void RunDriver::Show(const RunEnd& end, std::string_view message) {
  if (end.kind == EndKind::kInterrupted) console_->Interrupted(StopMark(end.number));
  if (end.kind == EndKind::kReport) console_->Report(end.number, message);
}

int RunDriver::PendingSignal() {
  return platform_.interrupts.Arrived() ? platform_.interrupts.Signal() : 0;
}

void RunDriver::Say(std::string_view text) {
  CheckInterrupt();
  if (uint16_t err = console_->Line(text)) FailedFileOperation(err, Site::kConsole);
}

void RunDriver::CheckInterrupt() {
  if (!ending_ && platform_.interrupts.Arrived()) {
    StopRun({EndKind::kInterrupted, 0, Site::kNone, platform_.interrupts.Signal()});
  }
}

void RunDriver::ReportFailure(uint16_t number, std::string_view message) {
  if (number == 0) return;
  report_message_ = message.substr(0, kMaxLine);
  // A Ctrl-C still pending is acted on at this write to the screen.
  StopRun({EndKind::kReport, number, Site::kNone, 0, /*signal_first=*/true});
}

// A console write cut short by Ctrl-C is Ctrl-C.
void RunDriver::FailedFileOperation(uint16_t code, Site site) {
  StopRun({EndKind::kRuntimeError, code, site, 0, /*signal_first=*/true});
}

void RunDriver::AbortRun(uint16_t code, Site site) {
  StopRun({EndKind::kRuntimeError, code, site});
}

void RunDriver::StopRun(const Stop& stop) {
  if (stopping_ || ending_) throw RunEnd{stop.kind, stop.number, stop.site};
  stopping_ = true;
  const EndDecision decision = DecideEnd(stop, {}, PendingSignal(), line_count_);
  // A console whose write failed is written no more: one stuck on a full
  // pipe would keep the run from ending.
  if (console_ && stop.site != Site::kConsole) Show(decision.end, report_message_);
  throw decision.end;
}

// Before start-up, the run has nothing to undo: where the memory for its
// own end cannot be had, its start-up test of memory fails at once, in a
// form that needs none.
int RunKestrelProcess(int argc, char** argv) {
  if (HoldMemoryReserve()) {
    try {
      RealPlatform platform;
      std::vector<std::string> args = platform.Arguments(argc, argv);
      RunDriver run(platform.get());
      return run.Execute(args);
    } catch (const std::bad_alloc&) {
    }
  }
  // Standard error is unbuffered: this write needs no memory.
  (void)std::fwrite(kNoMemoryAtStartReport.data(), 1, kNoMemoryAtStartReport.size(), stderr);
  return kInsufficientMemory;
}

}  // namespace kestrel
