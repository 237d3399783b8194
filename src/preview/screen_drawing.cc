/*
 * Turns each kind of drawing into one new element and the cells that carry its number. The element
 * is made first, because NewElement may renumber the others, then the cells go into the builder's
 * picture, and the picture's answer goes to Clipped, which lists what fell outside. ClearArea is
 * the exception: it trims its area to the screen without a note.
 */
#include "preview/screen_drawing.h"

#include <algorithm>

namespace kestrel::screens {

void DrawText(ScreenBuilder& b, int line, int col, int row, std::string_view text) {
  if (text.empty()) return;
  // picture() gives only a reference, so the order of the arguments does not matter: NewElement
  // has finished before PutText writes a cell.
  b.Clipped(b.picture().PutText(col, row, text, colour::kScreen, b.NewElement(line, {})), line);
}

void DrawExpression(ScreenBuilder& b, int line, int col, int row, std::string_view source,
                    int width) {
  width = std::clamp(width, 1, 255);
  std::string shown(source.substr(0, static_cast<std::size_t>(width)));
  // Cuts or pads to exactly `width` bytes: "A+B" in 6 cells is followed by three fill characters.
  shown.resize(static_cast<std::size_t>(width), static_cast<char>(kExpressionFill));
  const int element = b.NewElement(line, "expression " + Excerpt(source));
  b.Clipped(b.picture().PutText(col, row, shown, colour::kExpression, element), line);
}

void DrawField(ScreenBuilder& b, int line, int col, int row, int width, std::string about) {
  const int element = b.NewElement(line, std::move(about));
  b.Clipped(
      b.picture().PutRun(col, row, std::clamp(width, 0, 255), kFieldCell, colour::kField, element),
      line);
}

void DrawUnknownField(ScreenBuilder& b, int line, int col, int row, std::string_view name,
                      std::string why, NoteKind kind) {
  // The name's length stands in for the unknown width, within 1 to 10 cells: a name of 14 letters
  // gets 10, an empty one still gets a visible cell.
  const int width = std::clamp(static_cast<int>(name.size()), 1, 10);
  const std::string about = "field " + Excerpt(name) + " not found: " + why;
  const int element = b.NewElement(line, about);
  b.Clipped(b.picture().PutRun(col, row, width, kFailedCell, colour::kFailedField, element), line);
  b.AddNote(line, about, kind);
}

void DrawFrame(ScreenBuilder& b, int line, int left, int top, int right, int bottom,
               std::string_view frame) {
  std::string glyphs(frame.substr(0, 9));
  // glyph() and PutFrame index the first eight without a check, so a short frame is padded with
  // blanks. A ninth is never made up, since its presence turns the fill on.
  if (glyphs.size() < 8) glyphs.resize(8, ' ');
  const int element = b.NewElement(line, {});
  ScreenPicture& p = b.picture();
  const auto glyph = [&](std::size_t i) { return static_cast<unsigned char>(glyphs[i]); };
  if (top == bottom) {
    b.Clipped(p.PutRun(left, top, right - left + 1, glyph(1), colour::kScreen, element), line);
  } else if (left == right) {
    bool whole = true;
    // Stops one row past either edge, however far the line reaches: rows 20 to 200 are tried as 20
    // to 26.
    for (int row = std::max(top, 0); row <= std::min(bottom, ScreenPicture::kRows + 1); ++row)
      whole &= p.Put(left, row, glyph(3), colour::kScreen, element);
    // The bounds are tested again because a line wholly above the screen, rows -5 to -3, never
    // enters the loop.
    b.Clipped(whole && top >= 1 && bottom <= ScreenPicture::kRows, line);
  } else {
    b.Clipped(p.PutFrame(left, top, right, bottom, glyphs, element), line);
  }
}

void ClearArea(ScreenBuilder& b, int line, int left, int top, int right, int bottom) {
  const int element = b.NewElement(line, "cleared");
  for (int row = std::max(top, 1); row <= std::min(bottom, ScreenPicture::kRows); ++row) {
    for (int col = std::max(left, 1); col <= std::min(right, ScreenPicture::kCols); ++col)
      b.picture().At(col, row) = PictureCell{' ', colour::kScreen, element};
  }
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kMost = 255;
  if (text.size() <= kMost) return std::string(text);
  // A text of 300 characters becomes 252 and three dots, 255 in all.
  return std::string(text.substr(0, kMost - 3)) + "...";
}

}  // namespace kestrel::screens
