// TEMPORARY stand-in for run/file_run.cc: the run of one file without the
// console, enough for the survey until the shared layer lands.
#include <optional>

#include "platform/files/dos_error.h"
#include "platform/files/dos_names.h"
#include "platform/table/dbf_table.h"
#include "run/file_run.h"
#include "run/header_block.h"
#include "run/line_reader.h"
#include "run/output_file.h"
#include "translate/convert_line.h"

namespace kestrel {
namespace {

// Turns a reported failure into the end of the run: the throw unwinds to RunFile's catch. The text
// stays in `message`, cut to kMaxLine, because the RunEnd is built without it.
struct Throwing final : FailureReporter {
  std::string message;
  void ReportFailure(uint16_t number, std::string_view m) override {
    if (number == 0) return;
    message = std::string(m.substr(0, kMaxLine));
    throw RunEnd{EndKind::kReport, number, Site::kNone};
  }
};

// Passes table calls on to `tables` and tells the observer how each named Use ended. A failure is
// reported and then thrown on, so watching does not change how the run ends.
struct Looking final : TableLayer {
  Looking(DbfTables& t, FileRunObserver* o) : tables(t), observer(o) {}
  DbfTables& tables;
  FileRunObserver* observer;
  void Use(std::string_view name) override {
    try {
      tables.Use(name);
    } catch (const RunEnd& e) {
      if (observer && !name.empty()) observer->TableLooked(name, e.number);
      throw;
    }
    if (observer && !name.empty()) observer->TableLooked(name, 0);
  }
  uint8_t FieldNo(std::string_view n) override { return tables.FieldNo(n); }
  char FieldType(uint8_t n) override { return tables.FieldType(n); }
  uint8_t FieldLen(uint8_t n) override { return tables.FieldLen(n); }
  uint8_t FieldDec(uint8_t n) override { return tables.FieldDec(n); }
};

}  // namespace

// Steps that fail throw a RunEnd, caught once below, so later steps are skipped and the cleanup
// after the catch runs either way. `in` and `out` are filled only once their files are open, which
// tells the cleanup what is left to close.
FileRunOutcome RunFile(FileSystem& fs, const FileNames& names, const FileRunSettings& settings,
                       FileRunObserver* observer) {
  FileRunOutcome outcome;
  Throwing reporter;
  DbfTables tables(fs, reporter);
  Looking looking(tables, observer);
  std::optional<FileHandle> in;
  std::optional<OutputFile> out;
  auto fail = [](uint16_t e, Site s) { throw RunEnd{EndKind::kRuntimeError, e, s}; };
  try {
    if (names.in.size() > kMaxLine || names.out.size() > kMaxLine) {
      fail(kPathNotFound, Site::kNameTooLong);
    }
    std::string ip, op;
    FileHandle h = -1;
    uint16_t err = ResolveDosName(fs, names.in, &ip);
    if (err == 0) err = fs.OpenRead(ip, &h);
    if (err) fail(err, Site::kOpenInput);
    in = h;
    err = ResolveDosName(fs, names.out, &op);
    if (err) fail(err, Site::kCreateOutput);
    FileHandle oh = -1;
    err = fs.CreateKept(op, &oh);
    if (err) fail(err, Site::kCreateOutput);
    // The two open files are compared before the output is emptied. If the output name leads to
    // the program itself, as through a link, truncating first would destroy the input.
    FileInfo a, b;
    err = fs.Identify(h, &a);
    if (err == 0) err = fs.Identify(oh, &b);
    if (err == 0 && a.device == b.device && a.inode == b.inode) err = kAccessDenied;
    if (err == 0) err = fs.Truncate(oh);
    // Set up before `err` is looked at, so that the output handle is closed by the cleanup on
    // failure too.
    out.emplace(fs, oh, 64 * 1024);
    if (err) fail(err, Site::kSameFile);
    for (const std::string& line : HeaderLines(names.out)) {
      if (uint16_t e = out->WriteLine(line)) fail(e, Site::kWriteOutput);
    }
    LineReader reader(fs, h, nullptr, 64 * 1024);
    LineTranslator translator(looking, settings.separator);
    LineText line;
    while (reader.Next(line)) {
      // Counted before the signal is looked at: a run stopped on reaching its third line reports 3
      // lines, though only two were translated.
      ++outcome.line_count;
      if (observer && observer->PendingSignal()) {
        throw RunEnd{EndKind::kInterrupted, 255, Site::kNone};
      }
      if (observer) (void)observer->Progress(outcome.line_count);
      // The line is translated straight into the writer's own room, and the observer sees it there
      // before CommitLine takes it.
      const std::size_t n = translator.ConvertInto(line, out->LineRoom());
      if (observer && observer->WantsLines()) {
        observer->LineTranslated(outcome.line_count, line.view(),
                                 std::string_view(out->LineRoom(), n));
      }
      if (uint16_t e = out->CommitLine(n, outcome.line_count)) fail(e, Site::kWriteOutput);
    }
    // The loop also ends when reading fails, so the error must be asked for before the output is
    // taken as complete.
    if (reader.error()) fail(reader.error(), Site::kReadInput);
    if (uint16_t e = out->Flush()) fail(e, Site::kWriteOutput);
    err = fs.Close(*in);
    // Emptied before the result is checked, so a failed close is not tried a second time below.
    in.reset();
    if (err) fail(err, Site::kCloseInput);
    if (uint16_t e = out->Close()) fail(e, Site::kCloseOutput);
  } catch (const RunEnd& e) {
    outcome.end = e;
    if (e.kind == EndKind::kReport) outcome.message = reporter.message;
  }
  // Results are ignored from here on: the outcome is already settled, and a failure while cleaning
  // up must not replace it.
  if (out && out->is_open()) (void)out->Close();
  if (in) (void)fs.Close(*in);
  try {
    tables.Close();
  } catch (const RunEnd&) {
  }
  outcome.exit_code = ExitCodeFor(outcome.end);
  return outcome;
}

}  // namespace kestrel
