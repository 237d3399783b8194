// One run of the translator from start-up to its end: the command line, the
// two files, the header block, the line loop with its progress count, the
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
#include "platform/table/dbf_table.h"
#include "run/line_reader.h"
#include "run/output_file.h"
#include "run/run_end.h"
#include "translate/number_text.h"

namespace kestrel {

struct RunOptions {
  // Start-up leaves the screen model's cursor here (tests place it).
  int screen_start_row = 1;
  std::size_t read_block = LineReader::kDefaultBlock;
  std::size_t write_buffer = OutputFile::kDefaultBuffer;
};

class RunDriver final : public FailureReporter, public BlockObserver {
 public:
  explicit RunDriver(Platform& platform, RunOptions options = {});
  ~RunDriver() override;

  // The whole run for the command-line arguments (without the program name).
  int Execute(const std::vector<std::string>& args);

  void ReportFailure(uint16_t number, std::string_view message) override;
  [[noreturn]] void AbortRun(uint16_t code, Site site);
  void BeforeBlockRead() override;

  // The screen model behind the console (also on a terminal).
  const TextScreen& screen() const { return screen_; }
  int64_t line_count() const { return line_count_; }

 private:
  void StartUp();
  void Drive(const std::vector<std::string>& args);
  void OpenFiles(const std::string& in_name, const std::string& out_name);
  void WriteHeader(const std::string& out_name);
  void TranslateLines();
  void FinishFiles();

  [[noreturn]] void FailedFileOperation(uint16_t code, Site site);
  [[noreturn]] void WriteFailed(uint16_t code);
  void Say(std::string_view text);
  void CheckInterrupt();
  // Every end other than a complete run or the usage line: what the output
  // buffer holds written out, the end decided (DecideEnd), the count made
  // exact and the end shown.
  [[noreturn]] void StopRun(const Stop& stop, LastWrite write = {});
  RunEnd OutOfMemory();
  int Finish(RunEnd end);

  Platform& platform_;
  RunOptions options_;
  ExitSteps exit_steps_;
  TextScreen screen_;
  std::unique_ptr<Console> console_;
  DecimalSeparator separator_ = DecimalSeparator::kPoint;
  DbfTables tables_;
  // The block the screen-input unit sets aside for its GET table at
  // start-up. Nothing reads it: it is taken so that start-up fails with
  // 217 where memory is that short, as the toolkit's does.
  void* get_table_reserve_ = nullptr;

  std::optional<FileHandle> input_;
  std::optional<FileHandle> created_;  // the output, before output_ takes it
  std::unique_ptr<OutputFile> output_;
  bool read_ahead_ = false;
  int64_t line_count_ = 0;
  bool in_line_loop_ = false;
  bool stopping_ = false;
  bool ending_ = false;  // the end is decided: the exit steps run
  std::string report_message_;
};

// The process entry: real platform, arguments joined and split as DOS does.
int RunKestrelProcess(int argc, char** argv);

}  // namespace kestrel
