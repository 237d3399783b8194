#include "survey/program_survey.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dbase/source_line.h"
#include "dbase/statements.h"
#include "platform/failure_numbers.h"
#include "platform/table/xbase_kind.h"
#include "preview/side_screens.h"
#include "run/failure_text.h"
#include "run/file_mark.h"
#include "run/file_run.h"
#include "run/whole_file.h"
#include "survey/prefixed_program.h"
#include "survey/program_folder_files.h"
#include "survey/program_rest.h"
#include "survey/screens_page.h"
#include "survey/statement_facts.h"
#include "translate/rule_order.h"

namespace kestrel::survey {
namespace {

LineFate Fate(std::string_view in, std::string_view out, int step) {
  if (in == out || !RewritesMore(step)) return LineFate::kAsWritten;
  return step == RuleOf(kCommentTrigger).step ? LineFate::kCommented : LineFate::kRewritten;
}

class Watcher final : public FileRunObserver {
 public:
  // With a page to write, the program's screens are drawn from the lines
  // the run reads (and, past a stop, those the survey reads on), so that
  // the page needs no reading of its own: it shows the program the row
  // counts.
  Watcher(Row& row, Interrupts& interrupts, FileSystem& files, const std::string& name,
          DecimalSeparator separator, bool draw, screens::Translation translation)
      : row_(row), interrupts_(interrupts) {
    if (draw) page_.emplace(files, name, separator, translation);
  }
  bool WantsLines() const override { return true; }
  void LineTranslated(int64_t number, std::string_view in, std::string_view out,
                      int step) override {
    tally_.Count(in, out, step);
    statements_.Line(number, in, Fate(in, out, step), true);
    reached_ = number;
    census_.Count(static_cast<int>(number), in, out);
    if (page_) page_->Line(static_cast<int>(number), in);
  }
  // A line past the run's stop, read by the survey itself.
  void RestLine(int64_t number, std::string_view text) {
    statements_.Line(number, text, LineFate::kAsWritten, false);
    if (page_) page_->Line(static_cast<int>(number), text);
  }
  void TableLooked(std::string_view name, uint16_t failure) override {
    for (TableLook& look : row_.tables) {
      if (look.name == name) {
        look.failure = failure;
        return;
      }
    }
    TableLook look;
    look.name = std::string(name);
    look.failure = failure;
    // A name dBASE reads as an expression or a macro ((BASE+"X"), &DBF1)
    // names no file: only the run knows the table.
    if (failure != 0) {
      const std::optional<dbase::DbaseStatement> use = dbase::ReadAnyStatement("USE " + look.name);
      look.at_run_time = use && use->kind == dbase::StatementKind::kUse && use->named_at_run_time;
    }
    row_.tables.push_back(std::move(look));
  }
  int PendingSignal() override { return interrupts_.Arrived() ? interrupts_.Signal() : 0; }
  const LineTally& tally() const { return tally_; }
  int64_t reached() const { return reached_; }
  StatementWatch& statements() { return statements_; }
  // The census of the screens of the lines the run reached.
  screens::ScreenCount FinishCensus() {
    (void)census_.Finish();
    return census_.count();
  }
  // The drawing of the program's screens, where it was asked for.
  std::optional<screens::SideScreens> FinishPage() {
    if (!page_) return std::nullopt;
    return page_->Finish();
  }

 private:
  Row& row_;
  Interrupts& interrupts_;
  LineTally tally_;
  StatementWatch statements_;
  int64_t reached_ = 0;
  screens::ScreenCensus census_;
  std::optional<screens::ProgramReading> page_;
};

// What the survey learns itself of a table that failed on line `number`,
// `text`: whether dBASE reads the line as USE at all, and whether its name
// is one only the run knows; of one that is no dBASE III table, the kind
// its header names.
void LearnOfTable(FileSystem& files, std::string_view text, TableLook* look) {
  const std::optional<dbase::DbaseStatement> s =
      dbase::ReadAnyStatement(dbase::SplitLine(text, false).code);
  if (!s || s->kind != dbase::StatementKind::kUse) {
    look->not_use_line = true;
  } else if (s->named_at_run_time) {
    look->at_run_time = true;
  }
  if (look->failure != kNotDbase && look->failure != kAccessDenied) return;
  std::string host;
  const std::string name =
      look->name.find('.') == std::string::npos ? look->name + ".DBF" : look->name;
  if (files.ResolveName(name, &host) != 0) return;
  if (look->failure == kAccessDenied) {
    // Refused though it is a file: it cannot be opened for writing. (A
    // folder of a table's name is refused too, and is no table.)
    look->read_only = StatOrNothing(files, host).is_regular;
    return;
  }
  FileHandle handle = 0;
  if (files.OpenRead(host, &handle) != 0) return;
  unsigned char head[32] = {};
  std::size_t got = 0;
  FileInfo info;
  if (files.Read(handle, reinterpret_cast<char*>(head), sizeof head, &got) == 0 &&
      files.StatHandle(handle, &info) == 0) {
    look->kind = std::string(XbaseKindName(ClassifyXbase(head, got, info.size)));
  }
  (void)files.Close(handle);
}

// The program whole: its size, and the lines past the stop read by the
// survey itself, so that a failed program is counted to its end. 0, or
// the failure of that reading.
uint16_t CountWhole(FileSystem& fs, FileSystem& files, const Found& found, Watcher& watcher,
                    Row* row) {
  const std::string path = found.folder + "/" + found.name;
  if (row->end.kind == EndKind::kComplete) {
    row->size = {watcher.reached(), static_cast<int64_t>(StatOrNothing(fs, path).size)};
    watcher.statements().Finish();
    return 0;
  }
  TableLook* failed = nullptr;
  for (TableLook& look : row->tables) {
    if (look.failure != 0) failed = &look;
  }
  const int64_t reached = watcher.reached();
  ProgramSize size;
  const uint16_t err = ReadEveryLine(
      fs, path,
      [&](int64_t number, std::string_view text) {
        if (number <= reached) return;
        if (failed && number == row->line_count) LearnOfTable(files, text, failed);
        watcher.RestLine(number, text);
      },
      &size);
  watcher.statements().Finish();
  if (err == 0) {
    row->size = size;
    row->unreached = std::max<int64_t>(0, size.lines - reached);
  }
  return err;
}

// A format file that stopped for want of a table: its screens as they come
// out with the table its program has open, the run writing nothing.
void CensusWithTable(FileSystem& fs, const Found& found, const FileRunSettings& settings,
                     Interrupts& interrupts, Row* row) {
  ProgramFolderFiles files(fs, found.folder, found.out_name, "");
  PrefixedProgram program(files, "USE " + row->format_table + "\r\n");
  Row scratch;
  Watcher watcher(scratch, interrupts, program, found.name, settings.separator, false,
                  screens::Translation::kFixedColumns);
  const FileRunOutcome outcome =
      RunFile(program, FileNames{found.name, found.out_name}, settings, &watcher);
  if (outcome.end.kind != EndKind::kComplete) return;
  row->screens = watcher.FinishCensus();
  row->screens_with_table = true;
  row->facts.screens_not_reached = 0;
}

// What kestrel leaves of its output is kept, unless the survey is stopped
// or failed to write it: then no part of it stays, and the older file is
// as it was.
void SettleTranslation(FileSystem& fs, const ProgramFolderFiles& files,
                       const std::string& final_path, const std::string& part_path, Row* row) {
  if (files.output_failure() != 0) {
    (void)fs.Remove(part_path);
    row->OwnFailure(files.output_failure(), final_path);
    return;
  }
  FileInfo part;
  if (uint16_t err = fs.Stat(part_path, &part)) {
    // Never taken for "no translation": the older one would pass for it.
    (void)fs.Remove(part_path);
    row->problem = "translation not written: " + FailureWords(err);
    return;
  }
  if (!part.exists) return;
  if (row->end.kind == EndKind::kInterrupted) {
    (void)fs.Remove(part_path);
    return;
  }
  // A translation stands only over a file a translation may replace.
  if (uint16_t err = MayReplace(fs, final_path, Replaceable{})) {
    (void)fs.Remove(part_path);
    if (err == kAccessDenied) {
      row->problem = "translation not written: " + FailureWords(err);
    } else {
      row->OwnFailure(err, final_path);
    }
    return;
  }
  if (uint16_t err = fs.Rename(part_path, final_path)) {
    (void)fs.Remove(part_path);
    row->OwnFailure(err, final_path);
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// With `root` "/t" and `rel` "A/B/" this makes "/t/A", then "/t/A/B". Text after the last "/" is
// ignored, and an empty `rel` makes nothing and gives back `root`. On failure `made` is left as it
// was, and folders already made stay.
uint16_t MakeFolders(FileSystem& fs, const std::string& root, const std::string& rel,
                     std::string* made) {
  std::string at = root;
  std::size_t start = 0;
  for (std::size_t slash; (slash = rel.find('/', start)) != std::string::npos; start = slash + 1) {
    at += "/" + rel.substr(start, slash - start);
    if (uint16_t err = fs.MakeDirectory(at)) return err;
  }
  *made = at;
  return 0;
}

Row SurveyOne(FileSystem& fs, const Found& found, const SurveySetup& setup,
              Interrupts& interrupts) {
  Row row;
  row.kind = found.kind;
  row.path = found.path;
  row.output_taken_by = found.output_taken_by;
  row.listing_failure = found.listing_failure;
  if (found.kind != FoundKind::kProgram) return row;

  std::string final_path, part_path;
  if (!setup.out.empty() && found.output_taken_by.empty()) {
    std::string folder;
    if (uint16_t err = MakeFolders(fs, setup.out, FolderOf(found.path), &folder)) {
      row.OwnFailure(err, setup.out + "/" + FolderOf(found.path));
      return row;
    }
    final_path = folder + "/" + found.out_name;
    part_path = final_path + std::string(kPartSuffix);
  }
  // Memory that runs out on the way ends the survey: no part stays.
  struct PartLeft {
    FileSystem& fs;
    const std::string& part;
    bool settled = false;
    ~PartLeft() {
      if (!settled && !part.empty()) (void)fs.Remove(part);
    }
  } part_left{fs, part_path};
  FileRunSettings settings;
  settings.separator = setup.separator;
  if (setup.free_form) {
    // The run by the fixed columns first, writing nothing: its lines and
    // tables stand beside what the free-form translation makes of them.
    ProgramFolderFiles fixed_files(fs, found.folder, found.out_name, "", found.listing);
    Watcher fixed(row, interrupts, fixed_files, found.name, setup.separator, false,
                  screens::Translation::kFixedColumns);
    const FileRunOutcome outcome =
        RunFile(fixed_files, FileNames{found.name, found.out_name}, settings, &fixed);
    row.lines = fixed.tally().counts();
    row.fixed_end = outcome.end;
    row.fixed_line_count = outcome.line_count;
    settings.free_form = true;
  }
  ProgramFolderFiles files(fs, found.folder, found.out_name, part_path, found.listing);
  const bool page_wanted = !setup.html.empty();
  Watcher watcher(row, interrupts, files, found.name, setup.separator, page_wanted,
                  setup.translation());
  const FileRunOutcome outcome =
      RunFile(files, FileNames{found.name, found.out_name}, settings, &watcher);
  row.end = outcome.end;
  row.exit_code = outcome.exit_code;
  row.line_count = outcome.line_count;
  row.message = outcome.message;
  if (setup.free_form) {
    row.free_form = outcome.free_form;
  } else {
    row.lines = watcher.tally().counts();
  }
  row.lf_ended = files.line_ends().lf_ended();
  // A program that could not be opened has no lines to count.
  const bool opened = row.end.site != Site::kOpenInput && row.end.site != Site::kNameTooLong;
  uint16_t rest_failure = 0;
  if (opened && row.end.kind != EndKind::kInterrupted) {
    rest_failure = CountWhole(fs, files, found, watcher, &row);
    row.facts = watcher.statements().facts();
  }
  // The screens of the lines reached.
  if (opened) row.screens = watcher.FinishCensus();
  if (setup.formats && IsFormatName(found.name)) {
    if (std::optional<FormatUse> use = setup.formats->Of(found.folder, found.path)) {
      row.format_of = use->program;
      row.format_table = use->table;
      if (row.end.kind == EndKind::kReport && row.end.number == kNoDatabase && !use->table.empty())
        CensusWithTable(fs, found, settings, interrupts, &row);
    }
  }

  if (!part_path.empty()) SettleTranslation(fs, files, final_path, part_path, &row);
  part_left.settled = true;
  if (row.own_failure != 0) return row;
  // A program that could not be opened has no screens to draw.
  if (page_wanted && opened && row.end.kind != EndKind::kInterrupted) {
    if (rest_failure != 0) {
      // A page of part of the program would show it otherwise than it is.
      row.problem = "screens page not written: " + FailureWords(rest_failure);
    } else {
      WriteScreensPage(fs, files, found, setup, final_path, *watcher.FinishPage(), &row);
    }
  }
  return row;
}

}  // namespace kestrel::survey
