// The screens as lines for standard output. Without colour (a pipe, a
// file) it is the text form: per screen a title line, 25 rows of 80
// characters in UTF-8 (the glyphs of code page 437) and the lines listed
// under it; byte for byte the same from run to run. On a terminal the same
// layout is drawn in the screens' colours, the differing cells marked, and
// a pair stacks where the terminal is too narrow for it side by side.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "preview/preview.h"

namespace kestrel::screens {

struct ConsoleStyle {
  bool colour = false;
  bool utf8 = true;  // else ASCII stand-ins for the glyphs
  // The terminal's width: a pair narrower than side by side is stacked,
  // the program above the Pascal. 0: side by side.
  int columns = 0;
};

// The form a screen (a pair) at a time, each given to `put`; it stops when
// `put` returns false.
void ConsoleForm(const Preview& preview, ConsoleStyle style,
                 const std::function<bool(std::string_view)>& put);

}  // namespace kestrel::screens
