#include "kestrel_survey/survey_run.h"

#include <algorithm>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "kestrel_survey/console_report.h"
#include "kestrel_survey/index_page.h"
#include "kestrel_survey/json_record.h"
#include "kestrel_survey/survey_request.h"
#include "platform/codepage/cp437.h"
#include "run/console_text.h"
#include "run/decimal_setting.h"
#include "run/failure_text.h"
#include "run/report_output.h"
#include "run/whole_file.h"
#include "survey/call_graph.h"
#include "survey/ordered_pool.h"
#include "survey/program_survey.h"
#include "survey/survey_blockers.h"
#include "survey/survey_findings.h"
#include "survey/survey_places.h"
#include "survey/tree_lock.h"

namespace kestrel::survey {
namespace {

// Results held at once, per thread: enough that a slow program does not
// stall the others (one of 150 KB takes as long as dozens of small ones
// behind it), few enough that memory does not follow the folder.
constexpr std::size_t kWindowPerThread = 8;
constexpr uint64_t kBarIntervalUs = 100000;
constexpr unsigned kPageJobs = 2;

// The terminal's width, or the screen's 80 columns where it cannot tell.
std::size_t WidthOf(ConsoleDevice& device) {
  const int columns = device.Columns();
  return columns > 0 ? static_cast<std::size_t>(columns) : 80;
}

class Survey {
 public:
  Survey(Platform& platform, ConsoleDevice& report) : platform_(platform), report_(report) {}
  int Execute(const std::vector<std::string>& args);

 private:
  void Say(const std::string& text) {
    (void)platform_.console.Write(StandInText("kestrel-survey: " + text, platform_.console.Utf8()) +
                                  "\n");
  }
  // The exit code of a survey that came to `decided`, once standard output
  // is written.
  int Ended(int decided) {
    return report_.ExitCode(decided, [this](const std::string& text) { Say(text); });
  }
  bool SettlePlaces(const SurveyRequest& request);
  bool Take(Row&& row);
  // The first failure to write a file of the survey or standard output.
  void Failed(uint16_t err, const std::string& what);
  void DrawBar(const std::string& path, bool force);
  int64_t CountFound();
  // Whether a file of the survey or standard output failed to be written:
  // the first failure is the one told, and no more rows are taken.
  bool WriteFailed() const { return write_error_ != 0 || report_.failure() != 0; }

  Platform& platform_;
  ReportOutput report_;
  TreeLocks locks_{platform_.files};
  std::string root_;
  SurveySetup setup_;
  std::unique_ptr<FormatOwners> formats_;
  std::optional<std::string> json_path_;
  std::unique_ptr<WholeFile> json_;
  std::unique_ptr<IndexPage> index_;
  SurveyTotals totals_;
  BlockerTally blockers_;
  CallGraph calls_;
  WorstRows worst_;
  bool table_form_ = false;
  bool bar_ = false;
  int64_t total_ = 0, done_ = 0;
  uint64_t bar_drawn_us_ = 0;
  uint16_t write_error_ = 0;
  std::string write_failed_;
};

bool Survey::SettlePlaces(const SurveyRequest& request) {
  FileSystem& fs = platform_.files;
  FileInfo folder;
  if (uint16_t err = fs.Stat(request.folder, &folder)) {
    Say("cannot look at " + request.folder + ": " + FailureWords(err));
    return false;
  }
  if (!folder.is_directory) {
    Say(request.folder + (folder.exists ? " is not a folder: " : " not found: ") +
        FailureWords(kPathNotFound));
    return false;
  }
  root_ = fs.FullName(request.folder);
  struct Place {
    const std::optional<std::string>& given;
    const char* option;
    std::string* into;
  };
  std::string json;
  for (const Place& p :
       {Place{request.out, "--out", &setup_.out}, Place{request.html, "--html", &setup_.html},
        Place{request.json, "--json", &json}}) {
    if (!p.given) continue;
    *p.into = fs.FullName(*p.given);
    if (InsideFolder(fs, *p.into, root_)) {
      Say(std::string(p.option) + " " + *p.given + " lies inside " + request.folder +
          ", which the survey only reads; name a place outside it: " + FailureWords(kAccessDenied));
      return false;
    }
  }
  for (const std::string* dir : {&setup_.out, &setup_.html}) {
    if (dir->empty()) continue;
    if (uint16_t err = MakePath(fs, *dir)) {
      Say("cannot make " + *dir + ": " + FailureWords(err));
      return false;
    }
    // The same tree twice (--out and --html alike) is locked once.
    if (dir == &setup_.html && setup_.html == setup_.out) continue;
    if (uint16_t err = locks_.Take(*dir)) {
      Say(err == kSharingViolation
              ? "another survey writes in " + *dir + " now: " + FailureWords(err)
              : "cannot lock " + *dir + "/" + std::string(kLockName) + ": " + FailureWords(err));
      return false;
    }
  }
  if (request.json) {
    if (StatOrNothing(fs, json).is_directory) {
      Say("--json " + *request.json + " is a folder; name a file: " + FailureWords(kAccessDenied));
      return false;
    }
    json_ = std::make_unique<WholeFile>(fs, json);
    // Only a survey's own JSON is written over, never a table, a device or
    // someone's file.
    uint16_t err = json_->Open(OutputGuard{}, Replaceable{kJsonMark, kJsonMark.size()});
    if (err == 0) err = json_->Append(JsonHeader());
    if (err != 0) {
      Say("cannot write " + *request.json + ": " + FailureWords(err) +
          (err == kAccessDenied ? " (a file that is not a JSON file of kestrel-survey is kept)"
                                : ""));
      return false;
    }
  }
  if (!setup_.html.empty()) {
    const std::string index = setup_.html + "/" + std::string(kIndexName);
    if (uint16_t err = IndexMayReplace(fs, index)) {
      Say(err == kAccessDenied
              ? "--html " + *request.html + " holds an " + std::string(kIndexName) +
                    " that kestrel-survey did not write; name another folder: " + FailureWords(err)
              : "cannot look at " + index + ": " + FailureWords(err));
      return false;
    }
    index_ = std::make_unique<IndexPage>(fs, setup_.html, request.folder);
    if (uint16_t err = index_->Open()) {
      Say("cannot write in " + setup_.html + ": " + FailureWords(err));
      return false;
    }
  }
  return true;
}

int64_t Survey::CountFound() {
  ProgramWalk walk(platform_.files, root_);
  Found found;
  int64_t n = 0;
  while (walk.Next(&found)) ++n;
  return n;
}

void Survey::DrawBar(const std::string& path, bool force) {
  if (!bar_) return;
  const uint64_t now = platform_.clock.NowMicros();
  if (!force && now - bar_drawn_us_ < kBarIntervalUs) return;
  bar_drawn_us_ = now;
  (void)platform_.console.Write(
      "\r" +
      ProgressBar(done_, total_, path, platform_.console.Utf8(), WidthOf(platform_.console) - 1) +
      "\x1b[K");
}

void Survey::Failed(uint16_t err, const std::string& what) {
  if (err == 0 || WriteFailed()) return;
  write_error_ = err;
  write_failed_ = what;
}

bool Survey::Take(Row&& row) {
  // The survey's own file not written: the program is not to blame, and
  // the survey ends here.
  Failed(row.own_failure, row.own_failure_of);
  if (WriteFailed()) return false;
  ++done_;
  totals_.Add(row);
  blockers_.Add(row);
  calls_.Add(row);
  auto wrote = [&](uint16_t err, const std::string& what) { Failed(err, what); };
  if (json_) wrote(json_->Append(JsonRecord(row)), json_->path());
  if (index_) wrote(index_->Add(row), setup_.html);
  if (table_form_) {
    worst_.Offer(row);
  } else {
    (void)report_.Write(PlainLine(row, report_.device().Utf8()));
  }
  DrawBar(row.path, done_ == total_);
  return !WriteFailed() && !platform_.interrupts.Arrived();
}

int Survey::Execute(const std::vector<std::string>& args) {
  // From the start, so that a closed pipe fails a write (the help's too)
  // rather than ending the process by its signal.
  platform_.interrupts.Install();
  struct Restore {
    Interrupts& i;
    ~Restore() { i.Restore(); }
  } restore{platform_.interrupts};
  const SurveyRequest request = ParseSurveyArguments(args);
  if (request.info != InfoRequest::kNone) {
    (void)report_.Write(request.info == InfoRequest::kHelp ? SurveyHelp() : SurveyVersion());
    return Ended(kExitClean);
  }
  if (!request.error.empty()) {
    Say(request.error);
    (void)platform_.console.Write(SurveyUsage());
    return kExitTrouble;
  }
  if (!SettlePlaces(request)) return kExitTrouble;
  setup_.separator = DecimalSeparatorFromEnvironment(platform_.env);
  setup_.free_form = request.free_form;
  formats_ = std::make_unique<FormatOwners>(platform_.files);
  setup_.formats = formats_.get();
  table_form_ = report_.device().IsTerminal();
  bar_ = platform_.console.IsTerminal();
  if (bar_) total_ = CountFound();

  ProgramWalk walk(platform_.files, root_);
  unsigned threads =
      request.jobs != 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
  // A program's screens drawn for its page take some 8 MiB while it runs:
  // by default few pages are drawn at once, so the survey stays within
  // 32 MiB however many cores there are.
  if (request.jobs == 0 && !setup_.html.empty()) threads = std::min(threads, kPageJobs);
  OrderedPool<Found, Row> pool([&walk](Found* f) { return walk.Next(f); },
                               [this](const Found& f) {
                                 return SurveyOne(platform_.files, f, setup_, platform_.interrupts);
                               });
  pool.Run(threads, threads * kWindowPerThread, [this](Row&& row) { return Take(std::move(row)); });
  if (bar_) (void)platform_.console.Write("\r\x1b[K");

  if (platform_.interrupts.Arrived()) {
    // What is whole stays; the parts of the pages and the records go.
    const int signal = platform_.interrupts.Signal();
    (void)platform_.console.Write(StopMark(SignalExitCode(signal)) + "\n");
    return SignalExitCode(signal);
  }
  blockers_.Finish(walk.tables());
  const SurveyFindings findings{blockers_.blockers(), blockers_.path_lines(), calls_.Relations()};
  if (index_ && !WriteFailed()) Failed(index_->Finish(totals_, findings), setup_.html);
  if (json_ && !WriteFailed()) {
    uint16_t err = json_->Append(JsonFindings(totals_, findings));
    if (err == 0) err = json_->Commit();
    Failed(err, json_->path());
  }
  const bool utf8 = report_.device().Utf8();
  (void)report_.Write(
      table_form_
          ? SummaryTable(worst_.Sorted(), totals_, findings, utf8, WidthOf(report_.device()))
          : GlyphLines(FindingsText(findings), utf8) + PlainTotals(totals_));
  if (write_error_ != 0) {
    Say("cannot write " + write_failed_ + ": " + FailureWords(write_error_));
    return kExitTrouble;
  }
  return Ended(totals_.all_clean() ? kExitClean : kExitProblems);
}

}  // namespace

int RunSurvey(const std::vector<std::string>& args, Platform& platform, ConsoleDevice& report) {
  try {
    return Survey(platform, report).Execute(args);
  } catch (const std::bad_alloc&) {
    // Memory the survey's own work needs (a program's run gives its own
    // failure 203 instead): every file it was writing is left as it was.
    (void)platform.console.Write(
        "kestrel-survey: out of memory: " + FailureWords(kNotEnoughMemory) + "\n");
    return kExitTrouble;
  } catch (const std::system_error&) {
    (void)platform.console.Write("kestrel-survey: the system refused a thread or a lock: " +
                                 FailureWords(kGeneralFailure) + "\n");
    return kExitTrouble;
  }
}

}  // namespace kestrel::survey
