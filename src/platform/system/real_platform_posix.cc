/*
 * Builds the POSIX parts of a run as one heap object and hands out references to them through
 * Platform. Closed standard streams are filled before the parts exist.
 */
#include <unistd.h>

#include "platform/files/posix_file_system.h"
#include "platform/system/posix_system.h"
#include "platform/system/real_platform.h"

namespace kestrel {

struct RealPlatform::Parts {
  Parts()
      : files(PosixInterrupts::Flag()),
        console(STDERR_FILENO, env),
        std_out(STDOUT_FILENO),
        platform{files, env, console, std_out, interrupts, clock, memory} {}

  PosixFileSystem files;
  // Must stay declared before console: members are built in declaration order, and console's
  // constructor reads TERM and the locale through env.
  PosixEnvironment env;
  PosixConsole console;
  FdSink std_out;
  PosixInterrupts interrupts;
  MonotonicClock clock;
  HeapMemory memory;
  Platform platform;
};

RealPlatform::RealPlatform() {
  FillClosedStandardStreams();
  parts_ = std::make_unique<Parts>();
}

RealPlatform::~RealPlatform() = default;

Platform& RealPlatform::get() { return parts_->platform; }

// The shell has split the command line already; the run joins and splits
// the arguments again as DOS would.
std::vector<std::string> RealPlatform::Arguments(int argc, char** argv) {
  // With argc 0 both ends are argv, which gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::unique_ptr<ConsoleDevice> StandardOutputConsole(Environment& env) {
  FillClosedStandardStreams();
  return std::make_unique<PosixConsole>(STDOUT_FILENO, env);
}

}  // namespace kestrel
