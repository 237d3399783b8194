// One run of kestrel-screens: the command line, the program's screens (and
// a Pascal source's, to compare), and the forms they are shown in. Every
// file, console and environment access goes through the platform, so that a
// whole run can be made in-process against fakes; the run ends by returning
// its exit code.
#pragma once

#include <string>
#include <vector>

#include "platform/system/platform.h"
#include "platform/system/system.h"
#include "run/exit_codes.h"

namespace kestrel::screens {

// `screens_out` is standard output, where the screens go; messages go to the
// platform's console (standard error). The exit code (run/exit_codes.h):
// kExitClean when every screen is drawn and nothing differs; kExitProblems
// when a table failed, the Pascal differs or a note tells of a difference;
// kExitTrouble for a bad command line or a file not read or written.
int RunScreens(const std::vector<std::string>& args, Platform& platform,
               ConsoleDevice& screens_out);

// The process entry: the real platform, standard output as a console.
int RunScreensProcess(int argc, char** argv);

}  // namespace kestrel::screens
