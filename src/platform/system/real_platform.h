// The platform of a real process on Linux.
#pragma once

#include <memory>

#include "platform/dos/posix_file_system.h"
#include "platform/system/platform.h"
#include "platform/system/posix_system.h"

namespace kestrel {

class RealPlatform {
 public:
  RealPlatform();
  Platform& get() { return platform_; }

 private:
  PosixFileSystem files_;
  PosixEnvironment env_;
  PosixConsole console_;
  FdSink std_out_;
  PosixInterrupts interrupts_;
  MonotonicClock clock_;
  HeapMemory memory_;
  Platform platform_;
};

// Standard output as a console of its own, for a command that draws its
// screens there. Made before the run opens any file: standard streams that
// are closed at start get a stand-in first, so that no file the run opens
// can take the place of one. Each system's layer provides this.
std::unique_ptr<ConsoleDevice> StandardOutputConsole(Environment& env);

}  // namespace kestrel
