// The screens as lines for standard output. Without colour (a pipe, a
// file) it is the text form: per screen a title line, 25 rows of 80
// characters in UTF-8 (the glyphs of code page 437) and the lines listed
// under it; byte for byte the same from run to run. On a terminal the same
// layout is drawn in the screens' colours, the differing cells marked.
#pragma once

#include <string>

#include "preview/preview.h"

namespace kestrel::screens {

struct ConsoleStyle {
  bool colour = false;
  bool utf8 = true;
};

std::string ConsoleForm(const Preview& preview, ConsoleStyle style);

}  // namespace kestrel::screens
