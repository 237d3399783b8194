// What the help texts say that differs between the systems: where each
// manual is (a man page, or a text file beside the program) and what, apart
// from a failure, ends a run. The build picks system_help_posix.cc or
// system_help_windows.cc.
#pragma once

#include <string_view>

namespace kestrel {

struct SystemHelp {
  // Follows "255 after Ctrl-C" in the exit-code sentence, ending it.
  std::string_view end_signals;
  // A line naming the manual, and a line on where else it is.
  std::string_view kestrel_manual;
  std::string_view screens_manual;
  std::string_view survey_manual;
};

const SystemHelp& ThisSystemsHelp();

}  // namespace kestrel
