#include "driver/run_driver.h"

#include <cstdio>
#include <new>

#include "driver/kestrel_texts.h"
#include "platform/failure_numbers.h"
#include "platform/files/dos_error.h"
#include "platform/system/memory_reserve.h"
#include "platform/system/real_platform.h"
#include "run/command_line.h"
#include "run/console_text.h"
#include "run/decimal_setting.h"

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
    end = stop_.NoMemory();
  }
  return Finish(end);
}

// From here the end is decided: nothing that comes now changes it.
int RunDriver::Finish(RunEnd end) {
  stop_.set_ending();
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
  separator_ = DecimalSeparatorFromEnvironment(platform_.env);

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
      stop_.Stop(StopReason::ConsoleFailed(err));
    }
    return RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  Say(BannerLine());
  Say(kNoticeLine);
  Say("");
  const bool free_form = TakeFreeFormOption(&args);
  if (args.empty()) {
    Say(kUsageLine);
    return RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  const FileNames names = FileNamesFromArgs(args);
  if (NameTooLong(names)) stop_.Stop(StopReason::Refused(kPathNotFound, Site::kNameTooLong));
  Say(names.in + std::string(kNamesSeparator) + names.out);
  Say("");
  FileRunSettings settings{separator_, options_.read_block, options_.write_buffer};
  settings.free_form = free_form;
  const FileRunOutcome outcome = RunFile(platform_.files, names, settings, this);
  line_count_ = outcome.line_count;
  if (free_form && outcome.end.kind == EndKind::kComplete) Say(FreeFormSummary(outcome.free_form));
  return outcome.end;
}

uint16_t RunDriver::Summary(int64_t count) { return console_->Line(SummaryText(count)); }

uint16_t RunDriver::LeftForHand(int64_t number, std::string_view why) {
  return console_->Line(LeftForHandLine(number, why));
}

// A console whose write failed is never written again (RunStop): one
// stuck on a full pipe would keep the run from ending.
void RunDriver::Stopped(const FileRunStop& stop) {
  if (!console_) return;
  if (stop.counting) console_->Stopped(stop.count);
  if (stop.end.kind == EndKind::kInterrupted) console_->Interrupted(StopMark(stop.end.number));
  if (stop.end.kind == EndKind::kReport) console_->Report(stop.end.number, stop.message);
}

int RunDriver::PendingSignal() {
  return platform_.interrupts.Arrived() ? platform_.interrupts.Signal() : 0;
}

void RunDriver::Say(std::string_view text) {
  stop_.CheckSignal();
  if (uint16_t err = console_->Line(text)) stop_.Stop(StopReason::ConsoleFailed(err));
}

void RunDriver::ReportFailure(uint16_t number, std::string_view message) {
  if (number != 0) stop_.Stop(StopReason::Report(number, message));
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
