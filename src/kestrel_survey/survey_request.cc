/*
 * Turns the arguments into a SurveyRequest and supplies the usage, help and version texts; it does
 * not look at the file system. Parsing never throws for a bad option: the first error is put in
 * the request's error text and ends the loop. Execute answers a help or version request before it
 * looks at that error, so "--help --bogus" still shows the help.
 */
#include "kestrel_survey/survey_request.h"

#include <stdexcept>

#include "platform/system/system_help.h"
#include "run/command_line.h"
#include "run/console_text.h"

namespace kestrel::survey {

SurveyRequest ParseSurveyArguments(const std::vector<std::string>& args) {
  SurveyRequest r;
  std::vector<std::string> folders;
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--out --html" names a folder "--html".
    // Advancing i keeps the loop from reading the value again as an option. A repeated option
    // keeps its last value.
    auto value = [&](std::optional<std::string>* into) {
      if (i + 1 == args.size()) {
        r.error = a + " needs a value";
      } else {
        *into = args[++i];
      }
    };
    if (const InfoRequest asked = InfoRequestNamed(a); asked != InfoRequest::kNone) {
      // Once help is asked for, a later version request does not replace it.
      if (r.info != InfoRequest::kHelp) r.info = asked;
    } else if (a == kFreeFormOption) {
      r.free_form = true;
    } else if (a == "--out") {
      value(&r.out);
    } else if (a == "--html") {
      value(&r.html);
    } else if (a == "--json") {
      value(&r.json);
    } else if (a == "--jobs") {
      std::optional<std::string> n;
      value(&n);
      // n stays empty when the value was missing, and the error is then already set.
      if (n) {
        try {
          const unsigned long v = std::stoul(*n);
          // stoul stops at the first non-digit and accepts signs and leading spaces, so the number
          // is printed back and compared: "8x" and "08" both parse as 8 but differ from "8" and
          // are refused. The throw shares the handler with stoul's own failures.
          if (v == 0 || v > 1024 || std::to_string(v) != *n) throw std::out_of_range(*n);
          r.jobs = static_cast<unsigned>(v);
        } catch (const std::exception&) {
          r.error = "--jobs needs a number from 1 to 1024";
        }
      }
    } else if (a.size() > 1 && a[0] == '-') {
      r.error = "unknown option " + a;
    } else {
      // A lone "-" also lands here, as the option test needs more than one character.
      folders.push_back(a);
    }
  }
  // The folder count is not checked for help or version, which need no folder.
  if (r.error.empty() && r.info == InfoRequest::kNone) {
    if (folders.size() != 1) r.error = folders.empty() ? "no folder named" : "one folder only";
  }
  // Set even when there is an error, so callers must test error first.
  if (!folders.empty()) r.folder = folders[0];
  return r;
}

std::string SurveyUsage() {
  return "usage: kestrel-survey [--free-form] [--out DIR] [--html DIR] [--json FILE]\n"
         "                      [--jobs N] FOLDER\n";
}

// Starts with the usage text and ends with the manual text for the system it runs on.
std::string SurveyHelp() {
  return SurveyUsage() +
         "\n"
         "Surveys every dBASE program (.PRG, .FMT, any case) under FOLDER as kestrel\n"
         "would translate it in its own folder, and shows which translate whole, which\n"
         "stop where and why, and what became of their lines and tables. FOLDER is only\n"
         "read.\n"
         "\n"
         "  --out DIR    write each translation under DIR, at the program's relative path\n"
         "  --html DIR   write an index page and each program's screens page under DIR\n"
         "  --json FILE  write one JSON record per program (JSON Lines)\n"
         "  --jobs N     survey N programs at once (default: one per core)\n"
         "  --free-form  survey each program as kestrel --free-form translates it, beside\n"
         "               the counts of its translation by the fixed columns\n"
         "\n"
         "Exit code: 0 when every program translates whole, 1 otherwise, 2 for bad input,\n"
         "255 when stopped by Ctrl-C.\n"
         "\n" +
         std::string(ThisSystemsHelp().survey_manual);
}

std::string SurveyVersion() { return ReleaseLine("kestrel-survey") + "\n"; }

}  // namespace kestrel::survey
