#include "run/file_run.h"

#include <memory>
#include <new>
#include <optional>

#include "freeform/free_form_translator.h"
#include "platform/ascii_case.h"
#include "platform/files/dos_error.h"
#include "platform/files/dos_names.h"
#include "platform/system/failure_reporter.h"
#include "platform/table/dbf_header.h"
#include "platform/table/dbf_table.h"
#include "platform/table/work_areas.h"
#include "platform/table/xbase_kind.h"
#include "run/header_block.h"
#include "run/io_plan.h"
#include "run/line_reader.h"
#include "run/output_file.h"
#include "run/run_stop.h"
#include "translate/convert_line.h"

namespace kestrel {
namespace {

// A flag that is always set: an observer without a flag of its own is asked
// for a signal on every line.
const volatile std::sig_atomic_t kAlwaysAsk = 1;

// The run's state from its first call to its last. Every failure leaves
// through stop_ (RunStop), which throws the decided end up to Run; Run then
// closes what the run holds.
class FileRun final : public FailureReporter, public BlockObserver, public TableLayer {
 public:
  FileRun(FileSystem& fs, const FileRunSettings& settings, FileRunObserver& observer)
      : fs_(fs), settings_(settings), observer_(observer), tables_(fs, *this) {}

  FileRunOutcome Run(const FileNames& names);

  void ReportFailure(uint16_t number, std::string_view message) override;
  void BeforeBlockRead() override;

  // The table layer as the translator sees it: the tables, with each USE
  // told to the observer.
  void Use(std::string_view name) override;
  uint8_t FieldNo(std::string_view name) override { return tables_.FieldNo(name); }
  char FieldType(uint8_t n) override { return tables_.FieldType(n); }
  uint8_t FieldLen(uint8_t n) override { return tables_.FieldLen(n); }
  uint8_t FieldDec(uint8_t n) override { return tables_.FieldDec(n); }

 private:
  void Drive(const FileNames& names);
  // Once a run, and kept out of the line loop's function so that their code
  // changes nothing of the loop's.
  void OpenFiles(const std::string& in_name, const std::string& out_name);
  void WriteHeader(const std::string& out_name);
  // Step: FinalStep when the observer is told of every line, with the step
  // that gave it its final form; NoFinalStep for kestrel's own run.
  template <class Step>
  void TranslateLines();
  void TranslateFreeForm();
  bool CountDue(bool waiting);
  // The flag the line loops look at for a signal.
  const volatile std::sig_atomic_t* SignalFlag() {
    const volatile std::sig_atomic_t* flag = observer_.SignalFlag();
    return flag != nullptr ? flag : &kAlwaysAsk;
  }
  // A line read, in either line loop: the count raised (in the local that
  // the stores of a line's translation cannot be taken to change, and in the
  // member a stop reads), a signal looked for, and the count offered to the
  // observer on the first line and then every kProgressStride-th.
  [[gnu::always_inline]] void CountLine(int64_t& count, int64_t& offer_at,
                                        const volatile std::sig_atomic_t* signal_flag) {
    line_count_ = ++count;
    if (*signal_flag != 0) stop_.CheckSignal();
    if (count == offer_at) {
      offer_at = (count / kProgressStride + 1) * kProgressStride;
      if (CountDue(false)) {
        if (uint16_t err = observer_.Progress(count)) stop_.Stop(StopReason::ConsoleFailed(err));
      }
    }
  }
  void FinishFiles();
  // After the last line: a read failure, or an input that ended before the
  // size it had at the open (cut under the run), ends the run.
  void CheckReadWhole(const LineReader& reader);
  // After any end: the files and the table closed as they stand. A
  // table that cannot be closed makes its report the end.
  void GiveBack(RunEnd* end);

  [[noreturn]] void WriteFailed(uint16_t code) {
    stop_.Stop(StopReason::WriteFailed(code, output_->failed_line()));
  }

  FileSystem& fs_;
  FileRunSettings settings_;
  FileRunObserver& observer_;
  DbfTables tables_;
  std::optional<FileHandle> input_;
  FileInfo input_info_;                // the input as it stood when the output was opened
  std::optional<FileHandle> created_;  // the output, before output_ takes it
  std::unique_ptr<OutputFile> output_;
  int64_t line_count_ = 0;
  freeform::FreeFormCounts free_form_;
  std::optional<std::string_view> looking_;  // the name a USE line is looking for
  RunStop stop_{observer_, line_count_};
};

FileRunOutcome FileRun::Run(const FileNames& names) {
  RunEnd end;
  try {
    Drive(names);
    // A free-form run that left lines for hand says so by its exit code.
    if (free_form_.for_hand != 0) end.number = kExitLeftForHand;
  } catch (const RunEnd& e) {
    end = e;
  } catch (const std::bad_alloc&) {
    end = stop_.NoMemory();
  }
  GiveBack(&end);
  FileRunOutcome outcome;
  outcome.end = end;
  outcome.exit_code = ExitCodeFor(end);
  outcome.line_count = line_count_;
  if (end.kind == EndKind::kReport) outcome.message = stop_.message();
  outcome.free_form = free_form_;
  return outcome;
}

void FileRun::GiveBack(RunEnd* end) {
  stop_.set_ending();
  stop_.set_output(nullptr);
  if (output_ && output_->is_open()) (void)output_->Close();
  if (created_) (void)fs_.Close(*created_);
  if (input_) (void)fs_.Close(*input_);
  input_.reset();
  created_.reset();
  output_.reset();
  try {
    tables_.Close();
  } catch (const RunEnd& report) {
    if (report.kind == EndKind::kReport) *end = report;
  } catch (const std::bad_alloc&) {
    // The report cannot be composed: the end stays as it was.
  }
}

void FileRun::Drive(const FileNames& names) {
  if (NameTooLong(names)) stop_.Stop(StopReason::Refused(kPathNotFound, Site::kNameTooLong));
  OpenFiles(names.in, names.out);
  WriteHeader(names.out);
  if (settings_.free_form) {
    TranslateFreeForm();
  } else if (observer_.WantsLines()) {
    TranslateLines<FinalStep>();
  } else {
    TranslateLines<NoFinalStep>();
  }
  FinishFiles();
}

void FileRun::OpenFiles(const std::string& in_name, const std::string& out_name) {
  std::string in_path, out_path;
  FileHandle handle = -1;
  uint16_t err = ResolveDosName(fs_, in_name, &in_path);
  if (err == 0) err = fs_.OpenRead(in_path, &handle);
  if (err != 0) stop_.Stop(StopReason::CallFailed(err, Site::kOpenInput));
  input_ = handle;
  // Held for reading until the run ends: another run that would write the
  // program as its output is refused with 32 meanwhile.
  if (uint16_t held = fs_.HoldForReading(handle))
    stop_.Stop(StopReason::CallFailed(held, Site::kOpenInput));

  err = ResolveDosName(fs_, out_name, &out_path);
  if (err != 0) stop_.Stop(StopReason::Refused(err, Site::kCreateOutput));

  // Opening the output never cuts the input, whatever name leads to it, nor
  // a table the program may read, nor the output of another run; a failed
  // or refused comparison ends the run at its own site.
  OpenedOutput opened;
  // A dBASE program that stands under the output's name is kept whatever
  // its bytes, as a table is: Pascal written over it could only be a loss.
  const auto keeps = OutputKeeper(out_path);
  err = fs_.OpenOutput(out_path, OutputGuard{{*input_}, keeps, kHeaderReadSize}, &opened);
  if (opened.step == OutputStep::kCompare) stop_.Stop(StopReason::Refused(err, Site::kSameFile));
  if (err != 0) {
    const bool comparing =
        opened.step == OutputStep::kIdentify || opened.step == OutputStep::kReadHead;
    stop_.Stop(StopReason::CallFailed(err, comparing ? Site::kSameFile : Site::kCreateOutput));
  }
  handle = opened.handle;
  created_ = handle;  // closed by GiveBack until output_ holds it
  const FileInfo& in_info = opened.open[0];
  input_info_ = in_info;
  tables_.KeepApartFrom(opened.info);
  const IoPlan plan =
      PlanIo(in_info.is_regular, in_info.size, settings_.read_block, settings_.write_buffer);
  settings_.read_block = plan.read_block;
  output_ = std::make_unique<OutputFile>(fs_, handle, plan.write_buffer);
  stop_.set_output(output_.get());
  created_.reset();
}

void FileRun::WriteHeader(const std::string& out_name) {
  for (const std::string& line : HeaderLines(out_name)) {
    if (uint16_t err = output_->WriteLine(line)) WriteFailed(err);
  }
  line_count_ = 0;
}

template <class Step>
void FileRun::TranslateLines() {
  LineReader reader(fs_, *input_, this, settings_.read_block);
  LineTranslator translator(*this, settings_.separator);
  OutputFile& out = *output_;
  const volatile std::sig_atomic_t* const signal_flag = SignalFlag();
  int64_t count = line_count_;
  int64_t offer_at = count + 1;
  stop_.set_counting(true);
  reader.ForEachLine([&](LineText line) __attribute__((always_inline)) {
    CountLine(count, offer_at, signal_flag);
    char* const room = out.LineRoom();
    std::size_t n;
    if constexpr (Step::kNoted) {
      Step step;
      n = translator.ConvertInto(line, room, step);
      observer_.LineTranslated(count, line.view(), std::string_view(room, n), step.step());
    } else {
      n = translator.ConvertInto(line, room);
    }
    if (uint16_t err = out.CommitLine(n, count)) WriteFailed(err);
  });
  CheckReadWhole(reader);
}

// Free form: each line read goes to the free-form translation, which hands
// each output line to the file as soon as it is finished (a continued
// statement's only once it ends), one output line for each program line,
// in order.
void FileRun::TranslateFreeForm() {
  class FileLines final : public freeform::OutLineSink {
   public:
    explicit FileLines(FileRun& run) : run_(run), wants_lines_(run.observer_.WantsLines()) {}
    void Put(int number, std::string_view source, std::string_view text,
             const std::string* for_hand) override {
      if (uint16_t err = run_.output_->WriteLine(text, number)) run_.WriteFailed(err);
      if (wants_lines_) run_.observer_.LineTranslated(number, source, text, 0);
      if (for_hand != nullptr) {
        if (uint16_t err = run_.observer_.LeftForHand(number, *for_hand))
          run_.stop_.Stop(StopReason::ConsoleFailed(err));
      }
    }

   private:
    FileRun& run_;
    const bool wants_lines_;
  };
  LineReader reader(fs_, *input_, this, settings_.read_block);
  DbfWorkAreas areas(fs_);
  FileLines lines(*this);
  freeform::FreeFormTranslator translator(areas, &lines);
  const volatile std::sig_atomic_t* const signal_flag = SignalFlag();
  int64_t count = line_count_;
  int64_t offer_at = count + 1;
  stop_.set_counting(true);
  reader.ForEachLine([&](LineText line) {
    CountLine(count, offer_at, signal_flag);
    translator.Line(static_cast<int>(count), line.view());
  });
  CheckReadWhole(reader);
  translator.Finish();
  free_form_ = translator.counts();
}

void FileRun::CheckReadWhole(const LineReader& reader) {
  if (reader.error() != 0) stop_.Stop(StopReason::CallFailed(reader.error(), Site::kReadInput));
  if (input_info_.is_regular && !reader.ended_by_ctrl_z() &&
      reader.bytes_read() < input_info_.size) {
    stop_.Stop(StopReason::CallFailed(kDeviceReadFault, Site::kReadInput));
  }
}

void FileRun::BeforeBlockRead() {
  stop_.CheckSignal();
  if (stop_.counting() && line_count_ > 0 && CountDue(true)) observer_.BeforeWait(line_count_);
}

// A count about to be drawn: what the output buffer holds is written out
// first, so that a write that fails is met before any count past its line.
bool FileRun::CountDue(bool waiting) {
  if (!observer_.CountDue(line_count_, waiting)) return false;
  if (uint16_t err = output_->Flush()) WriteFailed(err);
  return true;
}

void FileRun::FinishFiles() {
  // After a failed write nothing more is shown, the summary included.
  if (uint16_t err = output_->Flush()) WriteFailed(err);
  stop_.CheckSignal();
  if (uint16_t err = observer_.Summary(line_count_)) stop_.Stop(StopReason::ConsoleFailed(err));
  stop_.set_counting(false);
  uint16_t err = fs_.Close(*input_);
  input_.reset();
  if (err != 0) stop_.Stop(StopReason::Refused(err, Site::kCloseInput));
  if (uint16_t out_err = output_->Close())
    stop_.Stop(StopReason::Refused(out_err, Site::kCloseOutput));
}

void FileRun::Use(std::string_view name) {
  looking_ = name;
  tables_.Use(name);
  looking_.reset();
  observer_.TableLooked(name, 0);
}

void FileRun::ReportFailure(uint16_t number, std::string_view message) {
  if (number == 0) return;
  if (looking_) {
    const std::string_view name = *looking_;
    looking_.reset();
    observer_.TableLooked(name, number);
  }
  stop_.Stop(StopReason::Report(number, message));
}

}  // namespace

bool NameTooLong(const FileNames& names) {
  return names.in.size() > kMaxLine || names.out.size() > kMaxLine;
}

FileRunOutcome RunFile(FileSystem& files, const FileNames& names, const FileRunSettings& settings,
                       FileRunObserver* observer) {
  FileRunObserver quiet;
  FileRun run(files, settings, observer != nullptr ? *observer : quiet);
  return run.Run(names);
}

}  // namespace kestrel
