// One run of kestrel-survey: the command line, the walk of the folder, the
// programs surveyed on every core, and what is shown and written of them.
// Every file, console and environment access goes through the platform, so
// a whole survey can be made in-process; the run ends by returning its exit
// code.
#pragma once

#include <string>
#include <vector>

#include "platform/system/platform.h"
#include "run/exit_codes.h"

namespace kestrel::survey {

// `report` is standard output, where the rows and the summary go; messages
// and the progress bar go to the platform's console (standard error). The
// exit code (run/exit_codes.h): kExitClean when every program translates
// whole, as dBASE draws it; kExitProblems when some row is not; kExitTrouble
// for a bad command line or a place not to be written.
int RunSurvey(const std::vector<std::string>& args, Platform& platform, ConsoleDevice& report);

int RunSurveyProcess(int argc, char** argv);

}  // namespace kestrel::survey
