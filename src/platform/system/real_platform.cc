/*
 * Assembles the POSIX parts into a platform, and makes a console on standard output.
 */
#include "platform/system/real_platform.h"

#include <unistd.h>

namespace kestrel {

RealPlatform::RealPlatform()
    : files_(PosixInterrupts::Flag()),
      console_(STDERR_FILENO, env_),
      std_out_(STDOUT_FILENO),
      platform_{files_, env_, console_, std_out_, interrupts_, clock_, memory_} {}

std::unique_ptr<ConsoleDevice> StandardOutputConsole(Environment& env) {
  // Runs before the console, whose constructor tests the descriptor with isatty.
  FillClosedStandardStreams();
  return std::make_unique<PosixConsole>(STDOUT_FILENO, env);
}

}  // namespace kestrel
