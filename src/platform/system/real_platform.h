// The platform of a real process, made of the parts for the system the
// program was built for: real_platform_posix.cc or real_platform_windows.cc,
// chosen by the build. Nothing that uses it knows which.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/platform.h"

namespace kestrel {

class RealPlatform {
 public:
  RealPlatform();
  ~RealPlatform();
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  Platform& get();
  // The command-line arguments after the program's name, as bytes of the
  // run's code page.
  std::vector<std::string> Arguments(int argc, char** argv);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Standard output as a console of its own, for a command that draws its
// screens there. Made before the run opens any file: standard streams that
// are closed at start get a stand-in first, so that no file the run opens
// can take the place of one. Each system's layer provides this.
std::unique_ptr<ConsoleDevice> StandardOutputConsole(Environment& env);

}  // namespace kestrel
