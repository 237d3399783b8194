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

}  // namespace kestrel
