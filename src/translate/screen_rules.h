// The @ ... BOX and @ ... SAY rules: frame and text statements become Box
// and AT calls, with 1-based coordinates and the column first.
#pragma once

#include <string_view>

#include "translate/line.h"
#include "translate/number_text.h"

namespace kestrel {

// The style text chosen by the frame character in column 20, or an empty
// view for a character that selects no style.
inline std::string_view FrameStyle(unsigned char frame) {
  switch (frame) {
    case 218: return ", SingleLine, ";
    case 201: return ", DoubleLine, ";
    case 32: return ", NoLine, ";
    default: return {};
  }
}

// Each writes the new line into `out` (an empty writer, not in `in`'s room)
// when it applies. `in` may be the working line before or after the quote
// rule: that rule changes no column these rules test or read as a number,
// and the text they copy they copy quoted.
bool BoxRule(LineText in, LineWriter& out, DecimalSeparator sep);  // columns 15-17 are "BOX"
bool SayRule(LineText in, LineWriter& out, DecimalSeparator sep);  // columns 9-11 are "SAY"

}  // namespace kestrel
