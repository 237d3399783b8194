// The @ ... BOX and @ ... SAY rules: frame and text statements become Box
// and AT calls, with 1-based coordinates and the column first.
#pragma once

#include "translate/line.h"
#include "translate/number_text.h"

namespace kestrel {

bool BoxRule(Line& line, DecimalSeparator sep);  // columns 15-17 are "BOX"
bool SayRule(Line& line, DecimalSeparator sep);  // columns 9-11 are "SAY"

}  // namespace kestrel
