#include "driver/run.h"

#include <new>

#include "driver/command_line.h"
#include "driver/console_text.h"
#include "driver/header_block.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_names.h"
#include "platform/system/real_platform.h"
#include "translate/convert_line.h"
#include "translate/decimal_separator.h"

namespace kestrel {
namespace {

constexpr std::size_t kGetTableBytes = 512;
constexpr uint16_t kInsufficientMemory = 217;
constexpr uint16_t kHeapOverflow = 203;

std::optional<std::string> FirstSet(Environment& env, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::optional<std::string> value = env.Get(name);
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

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
    PrepareToStop();
  } catch (const RunEnd& e) {
    return e;
  }
  return RunEnd{EndKind::kRuntimeError, kHeapOverflow, Site::kHeap};
}

int RunDriver::Finish(RunEnd end) {
  exit_steps_.RunAll(&end);
  if (end.kind == EndKind::kRuntimeError) {
    (void)platform_.std_out.Write(RuntimeErrorLine(end.number, end.site));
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
  std::optional<std::string> locale = FirstSet(platform_.env, {"LC_ALL", "LC_NUMERIC", "LANG"});
  separator_ = SettleDecimalSeparator(country, locale, platform_.env.SystemCountry());

  // The table unit: no table open; at exit it closes what is still open.
  exit_steps_.Register([this] { tables_.CloseAll(); });

  // The screen-input unit sets aside its GET table.
  get_table_ = platform_.memory.Allocate(kGetTableBytes);
  if (get_table_ == nullptr) ReportFailure(kInsufficientMemory, "For GET table [SAYGET4]");
  exit_steps_.Register([this] {
    platform_.memory.Free(get_table_);
    get_table_ = nullptr;
    console_->RestoreCursor();
  });
}

void RunDriver::Drive(const std::vector<std::string>& argv) {
  Say(BannerLine());
  Say(kNoticeLine);
  Say("");
  std::vector<std::string> args = SplitArguments(JoinArguments(argv));
  if (args.empty()) {
    Say(kUsageLine);
    throw RunEnd{EndKind::kUsage, 0, Site::kNone};
  }
  FileNames names = SettleNames(args);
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
    if (input_) (void)platform_.files.Close(*input_);
    input_.reset();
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
  // Creating the output must never truncate the input, whatever name leads
  // to it (another case, a link).
  FileInfo in_info = fs.StatHandle(*input_);
  FileInfo out_info = fs.Stat(out_path);
  if (in_info.exists && out_info.exists && in_info.device == out_info.device &&
      in_info.inode == out_info.inode) {
    AbortRun(kAccessDenied, Site::kSameFile);
  }
  err = fs.Create(out_path, &handle);
  if (err != 0) FailedFileOperation(err, Site::kCreateOutput);
  // Regular files are read ahead and written behind where the file system
  // allows it: the run's order of outcomes stays the same (BackgroundIo).
  const bool background = fs.TakesCallsFromTwoThreads();
  read_ahead_ = background && in_info.is_regular;
  output_ = std::make_unique<OutputFile>(fs, handle, options_.write_buffer,
                                         background && fs.StatHandle(handle).is_regular);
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
      if (uint16_t err = console_->Progress(line_count_)) AbortRun(err, Site::kConsole);
    }
    const std::size_t n = translator.ConvertInto(line, out.LineRoom());
    if (uint16_t err = out.CommitLine(n, line_count_)) WriteFailed(err);
  }
  if (reader.error() != 0) FailedFileOperation(reader.error(), Site::kReadInput);
}

void RunDriver::BeforeBlockRead() {
  CheckInterrupt();
  if (in_line_loop_ && line_count_ > 0) console_->Settle(line_count_);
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
  if (uint16_t err = console_->Line(text)) AbortRun(err, Site::kConsole);
}

void RunDriver::CheckInterrupt() {
  if (platform_.interrupts.Arrived()) Interrupt();
}

void RunDriver::Interrupt() {
  PrepareToStop();
  console_->Interrupted();
  throw RunEnd{EndKind::kInterrupted, 255, Site::kNone};
}

void RunDriver::PrepareToStop() {
  if (stopping_) return;
  stopping_ = true;
  // What the buffer holds would have reached the file before this failure;
  // if it cannot, that write's failure is the one the user sees.
  if (output_) {
    if (uint16_t err = output_->Flush()) {
      if (std::optional<int64_t> line = output_->failed_behind_line()) line_count_ = *line;
      if (in_line_loop_ && console_) console_->Stopped(line_count_);
      throw RunEnd{EndKind::kRuntimeError, err, Site::kWriteOutput};
    }
  }
  if (in_line_loop_ && console_) console_->Stopped(line_count_);
}

void RunDriver::ReportFailure(uint16_t number, std::string_view message) {
  if (number == 0) return;
  // A Ctrl-C still pending is acted on at this write to the screen.
  if (!stopping_) CheckInterrupt();
  std::string_view shown = message.substr(0, kMaxLine);
  PrepareToStop();
  console_->Report(number, shown);
  throw RunEnd{EndKind::kReport, number, Site::kNone};
}

void RunDriver::FailedFileOperation(uint16_t code, Site site) {
  CheckInterrupt();  // a call that blocked (a FIFO) and was cut short by Ctrl-C is Ctrl-C
  AbortRun(code, site);
}

void RunDriver::WriteFailed(uint16_t code) {
  // A write made behind the run failed at the line that filled its buffer:
  // the run stops there, as it would have without write-behind, whatever
  // came later (a Ctrl-C included).
  if (std::optional<int64_t> line = output_->failed_behind_line()) {
    line_count_ = *line;
    AbortRun(code, Site::kWriteOutput);
  }
  FailedFileOperation(code, Site::kWriteOutput);
}

void RunDriver::AbortRun(uint16_t code, Site site) {
  PrepareToStop();
  throw RunEnd{EndKind::kRuntimeError, code, site};
}

int RunKestrelProcess(int argc, char** argv) {
  RealPlatform platform;
  std::vector<std::string> args = platform.Arguments(argc, argv);
  RunDriver run(platform.get());
  return run.Execute(args);
}

}  // namespace kestrel
