// The real process: the platform of the translator, and standard output
// taken as a console of its own, since the screens go there. Both come from
// the platform's layer for the system the program is built for.
#include "kestrel_screens/screens_run.h"
#include "platform/system/real_platform.h"

namespace kestrel::screens {

int RunScreensProcess(int argc, char** argv) {
  RealPlatform platform;
  const std::unique_ptr<ConsoleDevice> screens_out = StandardOutputConsole(platform.get().env);
  std::vector<std::string> args = platform.Arguments(argc, argv);
  return RunScreens(args, platform.get(), *screens_out);
}

}  // namespace kestrel::screens
