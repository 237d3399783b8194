// The @ ... BOX and @ ... SAY rules: frame and text statements become Box
// and AT calls, with 1-based coordinates and the column first.
#pragma once

#include "translate/line.h"
#include "translate/number_text.h"

namespace kestrel {

// Each writes the new line into `out` (never `in`) when it applies.
bool BoxRule(const Line& in, Line& out, DecimalSeparator sep);  // columns 15-17 are "BOX"
bool SayRule(const Line& in, Line& out, DecimalSeparator sep);  // columns 9-11 are "SAY"

}  // namespace kestrel
