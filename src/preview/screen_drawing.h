// The drawings both sides make, so that the same thing looks the same on
// either: a text, an expression's placeholder, an input field, a frame,
// a cleared area. Places are the screen's, from 1, the column first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen_place.h"
#include "preview/screen_builder.h"

namespace kestrel::screens {

void DrawText(ScreenBuilder& b, int line, ScreenPlace at, std::string_view text);
// `source` cut or padded to `width` cells, in the expression colour. Of a
// width not known only the first cell is the expression's; the rest of its
// source is shown where nothing else is drawn, up to the screen's edge, and
// is never clipped.
void DrawExpression(ScreenBuilder& b, int line, ScreenPlace at, std::string_view source,
                    std::optional<int> width);
// A field of `width` cells; `about` names it for the hover.
void DrawField(ScreenBuilder& b, int line, ScreenPlace at, int width, std::string about);
// A field whose width is not known: marked as wide as its name, to the
// screen's edge, and listed with `why`.
void DrawUnknownField(ScreenBuilder& b, int line, ScreenPlace at, std::string_view name,
                      std::string why, NoteKind kind);
// A field that follows an expression whose width is not known: not drawn,
// and listed.
void NotPlacedAfterExpression(ScreenBuilder& b, int line, std::string_view name);
// `frame`: 8 glyphs in dBASE order and a ninth, the fill, when there is one.
// A frame one row high or one column wide is drawn as a line.
void DrawFrame(ScreenBuilder& b, int line, ScreenPlace top_left, ScreenPlace bottom_right,
               std::string_view frame);
// Blanks the cells of the area, whatever drew them; the blanks know the
// line that made them, so that a difference there names it.
void ClearArea(ScreenBuilder& b, int line, ScreenPlace top_left, ScreenPlace bottom_right);

// A note's copy of a source text: at most a line's length.
std::string Excerpt(std::string_view text);

}  // namespace kestrel::screens
