/*
 * Turns a drawing into an element from the builder and the cells that carry its index. The picture
 * drops what falls off the screen and answers false, which Clipped turns into a note for the same
 * line. The index must be used before the next NewElement, which may renumber the elements. A
 * field that cannot be placed gets a note alone.
 */
#include "preview/screen_drawing.h"

#include <algorithm>

namespace kestrel::screens {

void DrawText(ScreenBuilder& b, int line, ScreenPlace at, std::string_view text) {
  // Returns before NewElement, which would mark the block as drawn on.
  if (text.empty()) return;
  b.Clipped(b.picture().PutText(at.col, at.row, text, colour::kScreen, b.NewElement(line, {})),
            line);
}

void DrawExpression(ScreenBuilder& b, int line, ScreenPlace at, std::string_view source,
                    std::optional<int> width) {
  if (width) {
    const auto cells = static_cast<std::size_t>(std::clamp(*width, 1, 255));
    // In a width of 6, NAME becomes NAME and two fill cells; in a width of 3, NAM.
    std::string shown(source.substr(0, cells));
    shown.resize(cells, static_cast<char>(kExpressionFill));
    const int element = b.NewElement(line, "expression " + Excerpt(source));
    b.Clipped(b.picture().PutText(at.col, at.row, shown, colour::kExpression, element), line);
    return;
  }
  const int element = b.NewElement(line, "expression " + Excerpt(source) + ", its width not known");
  ScreenPicture& p = b.picture();
  const auto first = source.empty() ? kExpressionFill : static_cast<unsigned char>(source.front());
  const bool placed = p.Put(at.col, at.row, first, colour::kExpression, element);
  b.Clipped(placed, line);  // its place itself is off the screen
  // At needs a cell on the screen, and beyond column 81 the room below would wrap from a negative
  // number to a huge one.
  if (!placed) return;
  const std::size_t room = static_cast<std::size_t>(ScreenPicture::kCols - at.col) + 1;
  for (std::size_t i = 1; i < std::min(source.size(), room); ++i) {
    PictureCell& cell = p.At(at.col + static_cast<int>(i), at.row);
    // Ends at the first occupied cell, so the source shown has no gaps. Cells blanked by ClearArea
    // count as blank here, whatever element they carry.
    if (!IsBlank(cell)) break;
    cell = PictureCell{static_cast<unsigned char>(source[i]), colour::kExpressionUnknown,
                       static_cast<int16_t>(element)};
  }
}

void DrawField(ScreenBuilder& b, int line, ScreenPlace at, int width, std::string about) {
  const int element = b.NewElement(line, std::move(about));
  // A width of 0 draws no cell and makes no note, yet the new element still marks the block as
  // drawn on.
  b.Clipped(b.picture().PutRun(at.col, at.row, std::clamp(width, 0, 255), kFieldCell,
                               colour::kField, element),
            line);
}

void DrawUnknownField(ScreenBuilder& b, int line, ScreenPlace at, std::string_view name,
                      std::string why, NoteKind kind) {
  // Its width is not known: the name's (a name counts to 10 letters), cut
  // at the screen's edge without a word; only a place off the screen is
  // clipped.
  const int width = std::clamp(static_cast<int>(name.size()), 1,
                               std::clamp(ScreenPicture::kCols - at.col + 1, 1, 10));
  const std::string about = "field " + Excerpt(name) + " not found: " + why;
  const int element = b.NewElement(line, about);
  // An 8-letter name at column 76 gets 80 - 76 + 1 = 5 cells. At column 85 the limit is held at 1,
  // and that one cell is clipped and noted.
  b.Clipped(b.picture().PutRun(at.col, at.row, width, kFailedCell, colour::kFailedField, element),
            line);
  b.AddNote(line, about, kind);
}

void NotPlacedAfterExpression(ScreenBuilder& b, int line, std::string_view name) {
  b.AddNote(line,
            "not placed, drawn nowhere: the field " + Excerpt(name) +
                " follows an expression whose width is not known",
            NoteKind::kNotPlaced);
}

void DrawFrame(ScreenBuilder& b, int line, ScreenPlace top_left, ScreenPlace bottom_right,
               std::string_view frame) {
  const int left = top_left.col, top = top_left.row;
  const int right = bottom_right.col, bottom = bottom_right.row;
  std::string glyphs(frame.substr(0, 9));
  // Pads to the eight border glyphs and no further: a ninth would act as a fill the caller did not
  // give.
  if (glyphs.size() < 8) glyphs.resize(8, ' ');
  const int element = b.NewElement(line, {});
  ScreenPicture& p = b.picture();
  const auto glyph = [&](std::size_t i) { return static_cast<unsigned char>(glyphs[i]); };
  // Tested first, so a frame of a single cell is drawn as one top-side glyph.
  if (top == bottom) {
    b.Clipped(p.PutRun(left, top, right - left + 1, glyph(1), colour::kScreen, element), line);
  } else if (left == right) {
    bool whole = true;
    for (int row = std::max(top, 0); row <= std::min(bottom, ScreenPicture::kRows + 1); ++row)
      whole &= p.Put(left, row, glyph(3), colour::kScreen, element);
    // For rows 30 to 40 the loop does not run at all and whole stays true, so the corners are
    // checked as well.
    b.Clipped(whole && top >= 1 && bottom <= ScreenPicture::kRows, line);
  } else {
    b.Clipped(p.PutFrame(left, top, right, bottom, glyphs, element), line);
  }
}

void ClearArea(ScreenBuilder& b, int line, ScreenPlace top_left, ScreenPlace bottom_right) {
  const int element = b.NewElement(line, "cleared");
  // Cut to the screen without a note, since At needs visible cells. An area wholly outside leaves
  // the loops empty.
  const int left = std::max(top_left.col, 1), top = std::max(top_left.row, 1);
  const int right = std::min(bottom_right.col, ScreenPicture::kCols);
  const int bottom = std::min(bottom_right.row, ScreenPicture::kRows);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col)
      b.picture().At(col, row) = PictureCell{' ', colour::kScreen, static_cast<int16_t>(element)};
  }
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kMost = 255;
  if (text.size() <= kMost) return std::string(text);
  return std::string(text.substr(0, kMost - 3)) + "...";
}

}  // namespace kestrel::screens
