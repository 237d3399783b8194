// The real process: the platform of the translator, and standard output
// taken as a console of its own, where the rows and the summary go.
#include "kestrel_survey/survey_run.h"
#include "platform/system/memory_reserve.h"
#include "platform/system/real_platform.h"

namespace kestrel::survey {

int RunSurveyProcess(int argc, char** argv) {
  // Memory kept back, so that running out still ends the survey with its
  // message rather than a signal.
  (void)HoldMemoryReserve();
  RealPlatform platform;
  const std::unique_ptr<ConsoleDevice> report = StandardOutputConsole(platform.get().env);
  std::vector<std::string> args = platform.Arguments(argc, argv);
  return RunSurvey(args, platform.get(), *report);
}

}  // namespace kestrel::survey
