/*
 * Runs the screens command: parses the arguments, reads the program and, when named, the Pascal
 * source, pairs their screens, then writes an HTML page on request and the console form. Screens
 * and help go to the output device; refusals, failures and warnings go to the platform's console.
 * The exit code tells a run that broke off (kExitTrouble) from one that finished with something to
 * look at (kExitProblems) or without (kExitClean).
 */
#include "preview/screens_run.h"

#include <new>
#include <optional>

#include "platform/codepage/cp437.h"
#include "platform/files/dos_names.h"
#include "platform/system/system_help.h"
#include "preview/console_form.h"
#include "preview/html_form.h"
#include "preview/preview.h"
#include "run/command_line.h"
#include "run/failure_text.h"
#include "translate/decimal_separator.h"

namespace kestrel::screens {
namespace {

constexpr std::string_view kUsage = "usage: kestrel-screens [--html FILE] PROGRAM [PROGRAM.PAS]\n";

struct Request {
  std::optional<std::string> html;
  std::vector<std::string> files;
  bool help = false;
  std::string error;  // why the command line is refused
};

// Reads on after an error, and a later error replaces an earlier one. The number of files is
// checked last, and just when nothing was refused and no help was asked for.
Request ParseArguments(const std::vector<std::string>& args) {
  Request r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      r.help = true;
    } else if (a == "--html") {
      // The next argument is taken as the name whatever it looks like, even --help. A second
      // --html replaces the first.
      if (i + 1 == args.size())
        r.error = "--html needs a file name";
      else
        r.html = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      r.error = "unknown option " + a;
    } else {
      r.files.push_back(a);
    }
  }
  if (r.error.empty() && !r.help && (r.files.empty() || r.files.size() > 2)) {
    r.error = r.files.empty() ? "no program named" : "too many file names";
  }
  return r;
}

DecimalSeparator Separator(Environment& env) {
  std::optional<std::string> locale;
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    locale = env.Get(name);
    if (locale && !locale->empty()) break;
    // An empty variable counts as unset: with LC_ALL empty and LANG de_DE, LANG is used. The reset
    // also keeps an empty LANG from being passed on.
    locale.reset();
  }
  return ChooseDecimalSeparator(env.Get("COUNTRY"), locale, env.SystemCountry());
}

class Run {
 public:
  Run(Platform& platform, ConsoleDevice& out) : platform_(platform), out_(out) {}

  int Execute(const std::vector<std::string>& args);

 private:
  void Say(const std::string& text) {
    (void)platform_.console.Write(GlyphText("kestrel-screens: " + text, platform_.console.Utf8()) +
                                  "\n");
  }
  std::string FailureWords(uint16_t err) {
    return std::string(FailureText(err)) + " (failure " + std::to_string(err) + ")";
  }
  bool WriteHtml(const std::string& name, const Preview& preview);
  bool SameFile(const std::string& a, const std::string& b);

  Platform& platform_;
  ConsoleDevice& out_;
};

// Compares device and inode, so two spellings of one path match. A name that does not resolve, or
// a file that does not exist yet, gives false.
bool Run::SameFile(const std::string& a, const std::string& b) {
  std::string pa, pb;
  if (ResolveDosName(platform_.files, a, &pa) != 0 ||
      ResolveDosName(platform_.files, b, &pb) != 0) {
    return false;
  }
  const FileInfo x = platform_.files.Stat(pa), y = platform_.files.Stat(pb);
  return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

bool Run::WriteHtml(const std::string& name, const Preview& preview) {
  FileSystem& fs = platform_.files;
  std::string path;
  FileHandle handle = -1;
  uint16_t err = ResolveDosName(fs, name, &path);
  if (err == 0) err = fs.Create(path, &handle);
  if (err == 0) {
    const std::string page = HtmlForm(preview);
    std::size_t written = 0;
    err = fs.Write(handle, page.data(), page.size(), &written);
    const uint16_t closed = fs.Close(handle);
    // The close runs even after a failed write. The first failure is the one told, and a failed
    // close alone still counts as one.
    if (err == 0) err = closed;
  }
  if (err != 0) Say("cannot write " + name + ": " + FailureWords(err));
  return err == 0;
}

int Run::Execute(const std::vector<std::string>& args) {
  const Request request = ParseArguments(args);
  // Comes before the error check, so --help wins over a bad option on the same line.
  if (request.help) {
    const std::string help = std::string(kUsage) + std::string(ThisSystemsHelp().screens_manual);
    return out_.Write(help) == 0 ? kExitClean : kExitTrouble;
  }
  if (!request.error.empty()) {
    Say(request.error);
    (void)platform_.console.Write(kUsage);
    return kExitTrouble;
  }
  Preview preview;
  const std::string program = FileNamesFromArgs({request.files[0]}).in;
  // Checked before anything is read, and before WriteHtml creates the page. The program is
  // compared under the name from FileNamesFromArgs, which is the one read below.
  if (request.html) {
    for (const std::string& input :
         {program, request.files.size() > 1 ? request.files[1] : program}) {
      if (SameFile(*request.html, input)) {
        Say("the page would be written over " + input + "; name another file");
        return kExitTrouble;
      }
    }
  }
  uint16_t err =
      ReadProgramScreens(platform_.files, program, Separator(platform_.env), &preview.program);
  if (err != 0) {
    Say("cannot read " + program + ": " + FailureWords(err));
    return kExitTrouble;
  }
  if (request.files.size() > 1) {
    preview.pascal.emplace();
    err = ReadPascalScreens(platform_.files, request.files[1], &*preview.pascal);
    if (err != 0) {
      Say("cannot read " + request.files[1] + ": " + FailureWords(err));
      return kExitTrouble;
    }
  }
  // Needs both sides read in full. Either screen pointer of a pair may be null, which the loop
  // below allows for.
  PairScreens(preview);

  bool problems = !preview.program.failures.empty();
  for (const std::string& failure : preview.program.failures) Say(program + " " + failure);
  for (const SideScreens* side : {&preview.program, preview.pascal ? &*preview.pascal : nullptr}) {
    if (side == nullptr || side->screens_left_out == 0) continue;
    Say(side->name + ": only the first " + std::to_string(side->screens.size()) +
        " screens are drawn; " + std::to_string(side->screens_left_out) + " more are left out");
    problems = true;
  }
  for (const ScreenPair& pair : preview.pairs) {
    problems |= pair.differing > 0;
    for (const Screen* s : {pair.program, pair.pascal}) {
      if (s == nullptr) continue;
      // rfind from position 0 tests the prefix alone. A note that starts with "by hand:" leaves
      // problems as it was; any other note sets it.
      for (const Note& note : s->notes) problems |= note.text.rfind("by hand:", 0) != 0;
    }
  }

  // The page goes first: if it cannot be written, the run ends without the console form.
  if (request.html && !WriteHtml(*request.html, preview)) return kExitTrouble;
  // Output that is not a terminal is given true here without asking the device about UTF-8.
  const ConsoleStyle style{out_.IsTerminal(), out_.IsTerminal() ? out_.Utf8() : true};
  err = out_.Write(ConsoleForm(preview, style));
  if (err != 0) {
    Say("cannot write the screens: " + FailureWords(err));
    return kExitTrouble;
  }
  return problems ? kExitProblems : kExitClean;
}

}  // namespace

int RunScreens(const std::vector<std::string>& args, Platform& platform,
               ConsoleDevice& screens_out) {
  // Memory may run out anywhere in Execute. The message is a plain literal, because Say would
  // build new strings and so need memory again.
  try {
    return Run(platform, screens_out).Execute(args);
  } catch (const std::bad_alloc&) {
    (void)platform.console.Write("kestrel-screens: out of memory\n");
    return kExitTrouble;
  }
}

}  // namespace kestrel::screens
