/*
 * Turns a command line into the screens of a program, and of a Pascal source if one is named, and
 * writes them as console text and, on request, as a page. RunScreens puts the interrupt handling
 * around a single Run, whose Execute parses, reads, judges and shows in that order. The steps
 * share one Preview: Read fills it, Problems derives the exit code from it, and the two forms are
 * drawn from it. Messages go to the platform's console, apart from the screens.
 */
#include "kestrel_screens/screens_run.h"

#include <new>
#include <optional>

#include "platform/codepage/cp437.h"
#include "platform/files/dos_names.h"
#include "platform/system/system_help.h"
#include "preview/console_form.h"
#include "preview/html_form.h"
#include "preview/page_file.h"
#include "preview/preview.h"
#include "preview/watched_files.h"
#include "run/command_line.h"
#include "run/console_text.h"
#include "run/decimal_setting.h"
#include "run/failure_text.h"
#include "run/report_output.h"

namespace kestrel::screens {
namespace {

constexpr std::string_view kUsage =
    "usage: kestrel-screens [--free-form] [--differences] [--html FILE]\n"
    "                       PROGRAM [PROGRAM.PAS]\n";
constexpr std::string_view kAbout =
    "\n"
    "Draws every screen a dBASE program draws, each statement where dBASE places\n"
    "it, and with a Pascal source (kestrel's output or a hand-finished one) its\n"
    "screens beside them, each difference listed with the program line to blame.\n"
    "PROGRAM gets \".PRG\" when it holds no \".\". --html FILE writes one\n"
    "self-contained page; it never writes over a file the run reads or a file that\n"
    "is not a page of kestrel-screens. Exit code: 0 all drawn, no difference;\n"
    "1 a difference, a note of one or a table failure; 2 bad input or a file not\n"
    "written.\n"
    "--free-form judges the program against kestrel --free-form's translation.\n"
    "--differences lists only what differs and what is left by hand, grouped by\n"
    "kind, placed elsewhere and drawn otherwise first, each line once; the page\n"
    "then keeps only the screens that have something listed. A terminal too\n"
    "narrow for a pair side by side gets this form by default.\n"
    "\n";

// The parsed command line. Execute stops at a non-empty `error`, so the other fields count only
// while it is empty.
struct Request {
  std::optional<std::string> html;
  Translation translation = Translation::kFixedColumns;
  bool differences_only = false;
  // In the order given: the program, then the Pascal source if there is one. An accepted request
  // holds one or two.
  std::vector<std::string> files;
  std::string error;  // why the command line is refused
};

// Options and names may be mixed in any order. The scan goes on after an error, so of several the
// last one found is reported.
Request ParseArguments(const std::vector<std::string>& args) {
  Request r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--html") {
      // The next word is taken whatever it looks like, so "--html --differences" names a file
      // "--differences". The ++i keeps that word from being read again as an option or a program.
      if (i + 1 == args.size())
        r.error = "--html needs a file name";
      else
        r.html = args[++i];
    } else if (a == "--differences") {
      r.differences_only = true;
    } else if (a == kFreeFormOption) {
      r.translation = Translation::kFreeForm;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is one character long and so does not come here; it counts as a file name.
      r.error = "unknown option " + a;
    } else {
      r.files.push_back(a);
    }
  }
  // The number of names is judged only when no option was refused, so that the earlier message is
  // kept.
  if (r.error.empty() && (r.files.empty() || r.files.size() > 2)) {
    r.error = r.files.empty() ? "no program named" : "too many file names";
  }
  return r;
}

// Holds a reference to the platform, which must outlive it. Problems and Show need a Preview that
// Read has filled without failure.
class Run {
 public:
  Run(Platform& platform, ConsoleDevice& out)
      : platform_(platform), out_(out), watched_(platform.files) {}

  int Execute(const std::vector<std::string>& args);

 private:
  // The newline is added after StandInText so that it stays a line end and is not drawn as a
  // glyph. A failed write of a message does not change the exit code.
  void Say(const std::string& text) {
    (void)platform_.console.Write(
        StandInText("kestrel-screens: " + text, platform_.console.Utf8()) + "\n");
  }
  int Read(const Request& request, Preview& preview);
  bool Problems(const Preview& preview);
  // The screens on standard output; the outcome decided before, or 2 when
  // the output fails otherwise than by a reader that went away.
  int Show(const Preview& preview, bool differences_only, int decided);
  // The exit code of a run that came to `decided`, once standard output is
  // written.
  int Ended(int decided) {
    return out_.ExitCode(decided, [this](const std::string& text) { Say(text); });
  }

  Platform& platform_;
  ReportOutput out_;
  WatchedFiles watched_;  // every file reading goes through it
};

// Here kExitClean says only that the files were read; differences are judged later by Problems.
// The program comes first because the Pascal reading needs ScreenStarts of its screens.
int Run::Read(const Request& request, Preview& preview) {
  // Only the program's name is worked on; the Pascal source is opened under the name as typed.
  const std::string program = FileNamesFromArgs({request.files[0]}).in;
  uint16_t err =
      ReadProgramScreens(watched_, program, DecimalSeparatorFromEnvironment(platform_.env),
                         &preview.program, request.translation);
  if (err != 0) {
    Say("cannot read " + program + ": " + FailureWords(err));
    return kExitTrouble;
  }
  if (request.files.size() > 1) {
    // The value must exist before ReadPascalScreens fills it in place. Left empty, the optional
    // means that no Pascal source was named.
    preview.pascal.emplace();
    err = ReadPascalScreens(watched_, request.files[1], ScreenStarts(preview.program),
                            &*preview.pascal);
    if (err != 0) {
      Say("cannot read " + request.files[1] + ": " + FailureWords(err));
      return kExitTrouble;
    }
  }
  // Needed with one side alone too, since Problems finds the notes through preview.pairs.
  PairScreens(preview);
  return kExitClean;
}

// Goes through every check instead of stopping at the first problem, so that all messages are
// given. Failures, a stop and screens left out are told here; differing cells and notes only set
// the result.
bool Run::Problems(const Preview& preview) {
  bool problems = !preview.program.failures.empty();
  for (const std::string& failure : preview.program.failures)
    Say(preview.program.name + " " + failure);
  // A stop goes with a Pascal source: preview.pascal must hold a value here, as its name is read
  // without a test.
  if (preview.stop) {
    Say(preview.pascal->name + ": " + StopText(preview));
    problems = true;
  }
  for (const SideScreens* side : {&preview.program, preview.pascal ? &*preview.pascal : nullptr}) {
    if (side == nullptr || side->screens_left_out == 0) continue;
    Say(side->name + ": only the first " + std::to_string(side->screens.size()) +
        " screens are drawn; " + std::to_string(side->screens_left_out) + " more are left out");
    problems = true;
  }
  // The program's notes on how kestrel's translation draws a line tell of
  // the Pascal only where it is that translation, line for line; against
  // another, its cells alone tell.
  const bool verdicts_tell = !preview.pascal || preview.paired_by_line;
  // A pair may have a screen on one side only; the other pointer is then null and has no notes to
  // count.
  for (const ScreenPair& pair : preview.pairs) {
    problems |= pair.differing > 0;
    for (const Screen* s : {pair.program, pair.pascal}) {
      if (s == nullptr) continue;
      for (const Note& note : s->notes) {
        problems |= IsProblem(note.kind) && (verdicts_tell || !IsTranslationVerdict(note.kind));
      }
    }
  }
  return problems;
}

int Run::Show(const Preview& preview, bool differences_only, int decided) {
  ConsoleDevice& device = out_.device();
  const bool terminal = device.IsTerminal();
  // Off a terminal there is no width to ask for, so the columns are 0, and KeepsLineGlyphs()
  // decides in place of Utf8().
  const ConsoleStyle style{terminal, terminal ? device.Utf8() : device.KeepsLineGlyphs(),
                           terminal ? device.Columns() : 0, differences_only};
  ConsoleForm(preview, style, [&](std::string_view bytes) { return out_.Write(bytes); });
  return Ended(decided);
}

// Each failure before Show returns kExitTrouble with no screen written to standard output.
int Run::Execute(const std::vector<std::string>& args) {
  // Answered before ParseArguments, which would refuse such an option as unknown.
  if (const InfoRequest info = InfoRequestOf(args); info != InfoRequest::kNone) {
    const std::string text = info == InfoRequest::kVersion
                                 ? ReleaseLine("kestrel-screens") + "\n"
                                 : std::string(kUsage) + std::string(kAbout) +
                                       std::string(ThisSystemsHelp().screens_manual);
    (void)out_.Write(text);
    return Ended(kExitClean);
  }
  const Request request = ParseArguments(args);
  if (!request.error.empty()) {
    Say(request.error);
    (void)platform_.console.Write(kUsage);
    return kExitTrouble;
  }
  Preview preview;
  if (Read(request, preview) != kExitClean) return kExitTrouble;
  // An interrupt during the reading was only noted, so it is acted on here, before the page or the
  // screens are begun.
  if (platform_.interrupts.Arrived()) {
    Say("interrupted: nothing is written");
    return kExitTrouble;
  }
  // Settled before the page is written, so a page that is refused can still turn a clean run into
  // kExitTrouble.
  const int decided = Problems(preview) ? kExitProblems : kExitClean;
  // The page comes before the console form: if WritePage gives a reason for refusal, the screens
  // are not shown either. An empty reason means success.
  if (request.html) {
    const std::string refused =
        WritePage(platform_.files, watched_, platform_.interrupts, *request.html,
                  [&](const std::function<bool(std::string_view)>& put) {
                    HtmlForm(preview, put, request.differences_only);
                  });
    if (!refused.empty()) {
      Say(refused);
      return kExitTrouble;
    }
  }
  return Show(preview, request.differences_only, decided);
}

}  // namespace

int RunScreens(const std::vector<std::string>& args, Platform& platform,
               ConsoleDevice& screens_out) {
  // Ctrl-C is noted rather than ending the process at once, so that a page
  // half written is never left; a closed pipe is a failed write, not a
  // signal that ends the run.
  platform.interrupts.Install();
  // The code that stands when memory runs out before Execute returns one.
  int code = kExitTrouble;
  try {
    // The Run is a temporary, so unwinding destroys it before the handler writes its message, a
    // literal that needs no joining.
    code = Run(platform, screens_out).Execute(args);
  } catch (const std::bad_alloc&) {
    (void)platform.console.Write("kestrel-screens: out of memory\n");
  }
  platform.interrupts.Restore();
  return code;
}

}  // namespace kestrel::screens
