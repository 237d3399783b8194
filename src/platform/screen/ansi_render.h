// Draws rows of the screen model onto a real terminal: each row from its
// first column with its colours, then the cursor where the model has it.
// The cells go out as code page 437 glyphs, never as control bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen/text_screen.h"

namespace kestrel {

// The SGR sequence that sets a cell's colours (background << 4 | foreground).
void AppendColours(std::string& out, uint8_t attr);

std::string RenderRows(const TextScreen& screen, int first_row, int last_row, bool utf8);

}  // namespace kestrel
