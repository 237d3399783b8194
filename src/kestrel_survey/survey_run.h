// One run of kestrel-survey: the command line, the walk of the folder, the
// programs surveyed on every core, and what is shown and written of them.
// Every file, console and environment access goes through the platform, so
// a whole survey can be made in-process; the run ends by returning its exit
// code.
#pragma once

#include <string>
#include <vector>

#include "platform/system/platform.h"

namespace kestrel::survey {

inline constexpr int kExitClean = 0;     // every program translates whole, as dBASE draws it
inline constexpr int kExitProblems = 1;  // some row is not
inline constexpr int kExitTrouble = 2;   // bad command line, or a place not to be written

// `report` is standard output, where the rows and the summary go; messages
// and the progress bar go to the platform's console (standard error).
int RunSurvey(const std::vector<std::string>& args, Platform& platform, ConsoleDevice& report);

int RunSurveyProcess(int argc, char** argv);

}  // namespace kestrel::survey
