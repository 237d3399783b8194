/*
 * Writes glyph, colour and element into cells, a later drawing replacing an earlier one. Put makes
 * the bounds check the other methods rely on: PutRun goes through PutText, and PutText and
 * PutFrame go through Put. False means that some part was dropped, not that nothing was drawn.
 */
#include "preview/screen_picture.h"

namespace kestrel::screens {

bool ScreenPicture::Put(int col, int row, unsigned char ch, uint8_t attr, int element) {
  if (col < 1 || col > kCols || row < 1 || row > kRows) return false;
  cells_[Index(col, row)] = {ch, attr, static_cast<int16_t>(element)};
  return true;
}

bool ScreenPicture::PutText(int col, int row, std::string_view text, uint8_t attr, int element) {
  bool whole = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long at = static_cast<long>(col) + static_cast<long>(i);
    if (at > kCols) return false;  // the rest lies beyond the right edge too
    // &= still calls Put after a miss. ABCD at column -1 loses A and B, shows C and D in columns 1
    // and 2, and returns false.
    whole &= Put(static_cast<int>(at), row, static_cast<unsigned char>(text[i]), attr, element);
  }
  return whole;
}

bool ScreenPicture::PutRun(int col, int row, int width, unsigned char ch, uint8_t attr,
                           int element) {
  // A width below 0 becomes an empty text, as the cast to size_t would make it huge.
  return PutText(
      col, row, std::string(static_cast<std::size_t>(width > 0 ? width : 0), static_cast<char>(ch)),
      attr, element);
}

bool ScreenPicture::PutFrame(int left, int top, int right, int bottom, std::string_view frame,
                             int element) {
  auto part = [&](std::size_t i) { return static_cast<unsigned char>(frame[i]); };
  // Loops run over the visible cells only: a hand-written call may name
  // corners far off the screen.
  const int first_col = left + 1 > 1 ? left + 1 : 1;
  const int last_col = right - 1 < kCols ? right - 1 : kCols;
  const int first_row = top + 1 > 1 ? top + 1 : 1;
  const int last_row = bottom - 1 < kRows ? bottom - 1 : kRows;
  // Taken from the corners, because the loops skip unseen cells: left -5 and right 100 still loop
  // over columns 1 to 80.
  bool whole = left >= 1 && top >= 1 && right <= kCols && bottom <= kRows;
  // Without a ninth character the inside keeps what it showed. The first eight are read unchecked,
  // so the caller must supply them.
  if (frame.size() > 8) {
    for (int row = first_row; row <= last_row; ++row) {
      for (int col = first_col; col <= last_col; ++col)
        Put(col, row, part(8), colour::kScreen, element);
    }
  }
  for (int col = first_col; col <= last_col; ++col) {
    Put(col, top, part(1), colour::kScreen, element);
    Put(col, bottom, part(5), colour::kScreen, element);
  }
  for (int row = first_row; row <= last_row; ++row) {
    Put(left, row, part(7), colour::kScreen, element);
    Put(right, row, part(3), colour::kScreen, element);
  }
  Put(left, top, part(0), colour::kScreen, element);
  Put(right, top, part(2), colour::kScreen, element);
  Put(left, bottom, part(6), colour::kScreen, element);
  Put(right, bottom, part(4), colour::kScreen, element);
  return whole;
}

}  // namespace kestrel::screens
