// A program read whole by the survey itself, for the lines a failed run
// never reached: every line to its end, as DOS splits them (LF, a CR
// before it dropped), and the program's size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace kestrel::survey {

struct ProgramSize {
  int64_t lines = 0;
  int64_t bytes = 0;
};

// Each line of the program at `path`, with its number (1-based), to
// `line`; the failure number of a read that failed, else 0.
uint16_t ReadEveryLine(FileSystem& fs, const std::string& path,
                       const std::function<void(int64_t, std::string_view)>& line,
                       ProgramSize* size);

}  // namespace kestrel::survey
