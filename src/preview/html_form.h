// The screens as one self-contained page: every screen a grid of character
// cells in the 16-colour text palette, each cell run telling on hover the
// source line that drew it (and a field its name, type and length). Each
// grid's rows (class "r") hold exactly the 80 characters of the text form,
// so that a test can read them back from the page. Nothing is loaded from
// elsewhere and the page runs no script.
#pragma once

#include <string>

#include "preview/preview.h"

namespace kestrel::screens {

std::string HtmlForm(const Preview& preview);

}  // namespace kestrel::screens
