#include "driver/run_driver.h"

#include <cstdio>
#include <new>

#include "platform/failure_numbers.h"
#include "platform/files/dos_error.h"
#include "platform/files/dos_names.h"
#include "platform/system/locale_env.h"
#include "platform/system/memory_reserve.h"
#include "platform/system/real_platform.h"
#include "run/command_line.h"
#include "run/console_text.h"
#include "run/header_block.h"
#include "run/io_plan.h"
#include "translate/convert_line.h"
#include "translate/decimal_separator.h"

namespace kestrel {
namespace {

constexpr std::size_t kGetTableBytes = 512;

}  // namespace

RunDriver::RunDriver(Platform& platform, RunOptions options)
    : platform_(platform), options_(options), tables_(platform.files, *this) {}

RunDriver::~RunDriver() = default;

int RunDriver::Execute(const std::vector<std::string>& args) {
  RunEnd end;
  try {
    StartUp();
    Drive(args);
  } catch (const RunEnd& e) {
    end = e;
  } catch (const std::bad_alloc&) {
    end = OutOfMemory();
  }
  return Finish(end);
}

// No room for a memory request is a fault of the run-time layer: its
// run-time error line, after what the output holds has been written out.
RunEnd RunDriver::OutOfMemory() {
  try {
    StopRun({EndKind::kRuntimeError, kHeapOverflow, Site::kHeap});
  } catch (const RunEnd& e) {
    return e;
  } catch (const std::bad_alloc&) {
  }
  return RunEnd{EndKind::kRuntimeError, kHeapOverflow, Site::kHeap};
}

// From here the end is decided: nothing that comes now changes it, a
// table's failure to close aside.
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

  // The table unit: no table open; at exit it closes what is still open.
  exit_steps_.Register([this] { tables_.Close(); });

  // The screen-input unit sets aside its GET table.
  get_table_reserve_ = platform_.memory.Allocate(kGetTableBytes);
  if (get_table_reserve_ == nullptr) ReportFailure(kInsufficientMemory, "For GET table [SAYGET4]");
  exit_steps_.Register([this] {
    platform_.memory.Free(get_table_reserve_);
    get_table_reserve_ = nullptr;
    console_->RestoreCursor();
  });
}

void RunDriver::Drive(const std::vector<std::string>& argv) {
  std::vector<std::string> args = SplitArguments(JoinArguments(argv));
  if (InfoRequest request = InfoRequestOf(args); request != InfoRequest::kNone) {
    // Help and version go to standard output, without the banner, as a
    // Unix user expects; a failed write is not taken for success.
    if (uint16_t err = platform_.std_out.Write(InfoText(request))) {
      throw RunEnd{EndKind::kRuntimeError, err, Site::kConsole};
    }
    throw RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  Say(BannerLine());
  Say(kNoticeLine);
  Say("");
  if (args.empty()) {
    Say(kUsageLine);
    throw RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  FileNames names = FileNamesFromArgs(args);
  // A longer name would be cut into the name of another file.
  if (names.in.size() > kMaxLine || names.out.size() > kMaxLine) {
    AbortRun(kPathNotFound, Site::kNameTooLong);
  }
  Say(names.in + std::string(kNamesSeparator) + names.out);
  Say("");
  OpenFiles(names.in, names.out);
  WriteHeader(names.out);
  TranslateLines();
  FinishFiles();
}

void RunDriver::OpenFiles(const std::string& in_name, const std::string& out_name) {
  exit_steps_.Register([this] {
    // After a failure the files are given back as they stand.
    if (output_ && output_->is_open()) (void)output_->Close();
    if (created_) (void)platform_.files.Close(*created_);
    if (input_) (void)platform_.files.Close(*input_);
    input_.reset();
    created_.reset();
  });
  FileSystem& fs = platform_.files;
  std::string in_path, out_path;
  FileHandle handle = -1;
  uint16_t err = ResolveDosName(fs, in_name, &in_path);
  if (err == 0) err = fs.OpenRead(in_path, &handle);
  if (err != 0) FailedFileOperation(err, Site::kOpenInput);
  input_ = handle;

  err = ResolveDosName(fs, out_name, &out_path);
  if (err != 0) AbortRun(err, Site::kCreateOutput);
  // Creating the output must never cut the input, whatever name leads to it
  // (another case, a link): the output is opened as it stands, the two open
  // files are compared, and only then is the output cut. When they cannot
  // be compared, the run ends with the failed call's code.
  err = fs.CreateKept(out_path, &handle);
  if (err != 0) FailedFileOperation(err, Site::kCreateOutput);
  created_ = handle;  // given back by the exit step until output_ holds it
  FileInfo in_info, out_info;
  err = fs.Identify(*input_, &in_info);
  if (err == 0) err = fs.Identify(handle, &out_info);
  if (err != 0) FailedFileOperation(err, Site::kSameFile);
  if (in_info.device == out_info.device && in_info.inode == out_info.inode) {
    AbortRun(kAccessDenied, Site::kSameFile);
  }
  err = fs.Truncate(handle);
  if (err != 0) FailedFileOperation(err, Site::kCreateOutput);
  // Regular files large enough for it to pay (IoPlan) are read ahead and
  // written behind where the file system allows it: the run's order of
  // outcomes stays the same (BackgroundIo).
  const IoPlan plan =
      PlanIo(in_info.is_regular, in_info.size, options_.read_block, options_.write_buffer);
  options_.read_block = plan.read_block;
  const bool background = fs.TakesCallsFromTwoThreads() && plan.threads;
  read_ahead_ = background && in_info.is_regular;
  output_ = std::make_unique<OutputFile>(fs, handle, plan.write_buffer,
                                         background && out_info.is_regular);
  created_.reset();
}

void RunDriver::WriteHeader(const std::string& out_name) {
  for (const std::string& line : HeaderLines(out_name)) {
    if (uint16_t err = output_->WriteLine(line)) WriteFailed(err);
  }
  line_count_ = 0;
}

void RunDriver::TranslateLines() {
  LineReader reader(platform_.files, *input_, this, options_.read_block, read_ahead_);
  LineTranslator translator(tables_, separator_);
  OutputFile& out = *output_;
  LineText line;
  in_line_loop_ = true;
  while (reader.Next(line)) {
    ++line_count_;
    CheckInterrupt();
    if (line_count_ == 1 || line_count_ % kProgressStride == 0) {
      if (uint16_t err = console_->Progress(line_count_)) FailedFileOperation(err, Site::kConsole);
    }
    const std::size_t n = translator.ConvertInto(line, out.LineRoom());
    if (uint16_t err = out.CommitLine(n, line_count_)) WriteFailed(err);
  }
  if (reader.error() != 0) FailedFileOperation(reader.error(), Site::kReadInput);
}

void RunDriver::BeforeBlockRead() {
  CheckInterrupt();
  if (in_line_loop_ && line_count_ > 0) console_->ShowCountBeforeWait(line_count_);
}

void RunDriver::FinishFiles() {
  // After a failed write nothing more is shown, the summary included.
  if (uint16_t err = output_->Flush()) WriteFailed(err);
  Say(SummaryText(line_count_));
  in_line_loop_ = false;
  uint16_t err = platform_.files.Close(*input_);
  input_.reset();
  if (err != 0) AbortRun(err, Site::kCloseInput);
  if (uint16_t out_err = output_->Close()) AbortRun(out_err, Site::kCloseOutput);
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

// A call that blocked (a FIFO, a full pipe) and was cut short by Ctrl-C is
// Ctrl-C.
void RunDriver::FailedFileOperation(uint16_t code, Site site) {
  StopRun({EndKind::kRuntimeError, code, site, 0, /*signal_first=*/true});
}

void RunDriver::WriteFailed(uint16_t code) {
  StopRun({EndKind::kRuntimeError, code, Site::kWriteOutput, 0, true},
          {code, output_->failed_line(), output_->failed_behind()});
}

void RunDriver::AbortRun(uint16_t code, Site site) {
  StopRun({EndKind::kRuntimeError, code, site});
}

void RunDriver::StopRun(const Stop& stop, LastWrite write) {
  if (stopping_ || ending_) {
    // A table that cannot be closed in the exit steps: its report window,
    // whatever the run was ending for.
    if (stop.kind == EndKind::kReport && console_) console_->Report(stop.number, report_message_);
    throw RunEnd{stop.kind, stop.number, stop.site};
  }
  stopping_ = true;
  // What the buffer holds would have reached the file before this stop.
  if (write.error == 0 && output_ && output_->is_open()) {
    if (uint16_t err = output_->Flush())
      write = {err, output_->failed_line(), output_->failed_behind()};
  }
  const int pending = platform_.interrupts.Arrived() ? platform_.interrupts.Signal() : 0;
  const EndDecision decision = DecideEnd(stop, write, pending, line_count_);
  line_count_ = decision.count;
  const RunEnd& end = decision.end;
  // A console whose write failed is written no more: one stuck on a full
  // pipe would keep the run from ending.
  if (console_ && stop.site != Site::kConsole) {
    if (in_line_loop_) console_->Stopped(line_count_);
    if (end.kind == EndKind::kInterrupted) console_->Interrupted(StopMark(end.number));
    if (end.kind == EndKind::kReport) console_->Report(end.number, report_message_);
  }
  throw end;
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
