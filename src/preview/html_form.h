// The screens as one self-contained page: a summary and an index of the
// screens at the top, then every screen a grid of character
// cells in the 16-colour text palette, each cell run telling on hover the
// source line that drew it (and a field its name, type and length). Each
// grid's rows (class "r") hold exactly the 80 characters of the text form,
// so that a test can read them back from the page. Nothing is loaded from
// elsewhere and the page runs no script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "preview/preview.h"

namespace kestrel::screens {

// The page in pieces, a screen at a time, each given to `put`; it stops
// when `put` returns false.
void HtmlForm(const Preview& preview, const std::function<bool(std::string_view)>& put);
// A short account of the whole run: screens, statements, differences.
std::string Summary(const Preview& preview);

}  // namespace kestrel::screens
