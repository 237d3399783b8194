// Everything a run reaches outside itself, handed in so that a whole run can
// be carried out in-process against fakes.
#pragma once

#include "platform/files/file_system.h"
#include "platform/system/system.h"

namespace kestrel {

struct Platform {
  FileSystem& files;
  Environment& env;
  ConsoleDevice& console;  // standard error
  ByteSink& std_out;       // carries only the run-time error line
  Interrupts& interrupts;
  Clock& clock;
  Memory& memory;
};

}  // namespace kestrel
