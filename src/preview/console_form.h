// The screens as lines for standard output. Without colour (a pipe, a
// file) it is the text form: per screen a title line, 25 rows of 80
// characters in UTF-8 (the glyphs of code page 437) and the lines listed
// under it, grouped as findings.h groups them; byte for byte the same from
// run to run. On a terminal the same layout is drawn in the screens'
// colours, the differing cells marked. The differences form lists only the
// findings of the whole run, group by group, and no screen: it is the form
// of a terminal too narrow for a pair side by side, where a screen would
// scroll away before its pair.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "preview/preview.h"

namespace kestrel::screens {

struct ConsoleStyle {
  bool colour = false;
  bool utf8 = true;  // else ASCII stand-ins for the glyphs
  // The terminal's width: narrower than a pair side by side, the
  // differences form is shown. 0: any width.
  int columns = 0;
  bool differences_only = false;
};

// Whether a terminal of `columns` is too narrow for the pairs of `preview`.
bool TooNarrowForPairs(const Preview& preview, int columns);

// The form a screen (a pair) at a time, each given to `put`; it stops when
// `put` returns false.
void ConsoleForm(const Preview& preview, ConsoleStyle style,
                 const std::function<bool(std::string_view)>& put);

}  // namespace kestrel::screens
