// The real process: the platform of the translator, and standard output
// taken as a console of its own, since the screens go there.
#include <unistd.h>

#include "platform/system/posix_system.h"
#include "platform/system/real_platform.h"
#include "screens/screens_run.h"

namespace kestrel::screens {

int RunScreensProcess(int argc, char** argv) {
  FillClosedStandardStreams();
  RealPlatform platform;
  PosixConsole screens_out(STDOUT_FILENO, platform.get().env);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunScreens(args, platform.get(), screens_out);
}

}  // namespace kestrel::screens
