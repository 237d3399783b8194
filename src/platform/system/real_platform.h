// The platform of a real process on Linux.
#pragma once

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

}  // namespace kestrel
