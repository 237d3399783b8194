#include "survey/program_survey.h"

#include <optional>
#include <utility>

#include "preview/side_screens.h"
#include "run/failure_text.h"
#include "run/file_mark.h"
#include "run/file_run.h"
#include "run/whole_file.h"
#include "survey/program_folder_files.h"
#include "survey/screens_page.h"

namespace kestrel::survey {
namespace {

class Watcher final : public FileRunObserver {
 public:
  // With a page to write, the program's screens are drawn as its lines are
  // translated, so that the page needs no second reading of the program.
  Watcher(Row& row, Interrupts& interrupts, FileSystem& files, const std::string& name, bool draw,
          screens::Translation translation)
      : row_(row), interrupts_(interrupts) {
    if (draw) program_.emplace(files, name, translation);
  }
  bool WantsLines() const override { return true; }
  void LineTranslated(int64_t number, std::string_view in, std::string_view out,
                      int step) override {
    tally_.Count(in, out, step);
    if (program_) {
      program_->Line(static_cast<int>(number), in, out);
    } else {
      (void)census_.Line(static_cast<int>(number), in, out);
    }
  }
  void TableLooked(std::string_view name, uint16_t failure) override {
    for (TableLook& look : row_.tables) {
      if (look.name == name) {
        look.failure = failure;
        return;
      }
    }
    row_.tables.push_back({std::string(name), failure});
  }
  int PendingSignal() override { return interrupts_.Arrived() ? interrupts_.Signal() : 0; }
  const LineTally& tally() const { return tally_; }
  // After a program read to its end: the census of its screens, and their
  // drawing where it was asked for.
  screens::ScreenCount FinishCensus(std::optional<screens::SideScreens>* drawn) {
    if (program_) {
      *drawn = program_->Finish();
      return (*drawn)->count;
    }
    (void)census_.Finish();
    return census_.count();
  }

 private:
  Row& row_;
  Interrupts& interrupts_;
  LineTally tally_;
  screens::ScreenCensus census_;
  std::optional<screens::ProgramScreens> program_;
};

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
    Watcher fixed(row, interrupts, fixed_files, found.name, false,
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
  Watcher watcher(row, interrupts, files, found.name, page_wanted, setup.translation());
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
  // Of a program read to its end only: a count of part of it would say
  // nothing of its screens.
  std::optional<screens::SideScreens> drawn;
  if (row.end.kind == EndKind::kComplete) row.screens = watcher.FinishCensus(&drawn);

  if (!part_path.empty()) SettleTranslation(fs, files, final_path, part_path, &row);
  part_left.settled = true;
  if (row.own_failure != 0) return row;
  // A program that could not be opened has no screens to draw.
  const bool opened = row.end.site != Site::kOpenInput && row.end.site != Site::kNameTooLong;
  if (page_wanted && opened && row.end.kind != EndKind::kInterrupted) {
    WriteScreensPage(fs, files, found, setup, final_path, std::move(drawn), &row);
  }
  return row;
}

}  // namespace kestrel::survey
