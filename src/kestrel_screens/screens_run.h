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

namespace kestrel::screens {

inline constexpr int kExitClean = 0;     // every screen drawn, nothing wrong
inline constexpr int kExitProblems = 1;  // drawn, but a table failed, a drawing
                                         // was clipped, or the Pascal differs
inline constexpr int kExitTrouble = 2;   // bad command line or a file not read or written

// `screens_out` is standard output, where the screens go; messages go to the
// platform's console (standard error).
int RunScreens(const std::vector<std::string>& args, Platform& platform,
               ConsoleDevice& screens_out);

// The process entry: the real platform, standard output as a console.
int RunScreensProcess(int argc, char** argv);

}  // namespace kestrel::screens
