// The screens of one file: a dBASE program, each line put through the
// translator and its screen calls drawn, or a Pascal source, its screen
// calls drawn as they stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "preview/screen.h"
#include "translate/number_text.h"

namespace kestrel::screens {

struct SideScreens {
  std::string name;  // as the user gave it
  std::vector<Screen> screens;
  long screens_left_out = 0;  // beyond the screens kept
  // Table failures, one per line that met one: "line 7: ...".
  std::vector<std::string> failures;
};

// Each returns 0, or the DOS failure number when the file cannot be found
// or read.
[[nodiscard]] uint16_t ReadProgramScreens(FileSystem& fs, const std::string& name,
                                          DecimalSeparator sep, SideScreens* side);
[[nodiscard]] uint16_t ReadPascalScreens(FileSystem& fs, const std::string& name,
                                         SideScreens* side);

}  // namespace kestrel::screens
