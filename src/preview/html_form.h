// The screens as one self-contained page: a summary, a legend of every
// mark and an index that says of each pair whether and how it differs, then
// every pair, its dBASE and its Pascal grid side by side under their labels
// with row and column rulers (the stylesheet's), and its findings grouped
// as findings.h groups them. A grid's rows are the lines of one text (class
// "r"), an `i` per colour, each the row of the text form up to its last cell
// that shows anything, blanks that reach a tab stop of 8 as a tab, so that a
// browser finds and copies them and a test reads them back; each `i` of a
// drawing tells on hover the source line that drew it (and a field its
// name, type and length). The differences form keeps the pairs with something to say and
// lists the whole run's findings at the top. Nothing is loaded from
// elsewhere and the page runs no script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "preview/preview.h"

namespace kestrel::screens {

// The page in pieces, a screen at a time, each given to `put`; it stops
// when `put` returns false.
void HtmlForm(const Preview& preview, const std::function<bool(std::string_view)>& put,
              bool differences_only = false);

// Code page 437 bytes as UTF-8 glyphs, safe inside an element or a quoted
// attribute: for other pages that show what the preview shows.
std::string HtmlEscaped(std::string_view bytes);

}  // namespace kestrel::screens
