/*
 * Applies a byte stream to a grid of coloured cells: Write puts bytes at the cursor in the current
 * colours, and NewRow scrolls the window once the cursor is on its bottom row. Cursor and window
 * are kept in 1-based screen coordinates, and the methods that move either leave the cursor inside
 * the window.
 */
#include "platform/screen/text_screen.h"

namespace kestrel {

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::NewRow() {
  if (row_ < bottom_) {
    ++row_;
    return;
  }
  // Going from the top down, each row is read before it is overwritten.
  for (int r = top_; r < bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) cells_[Index(c, r)] = cells_[Index(c, r + 1)];
  }
  for (int c = left_; c <= right_; ++c) cells_[Index(c, bottom_)] = Cell{' ', attr_};
}

void TextScreen::Write(std::string_view bytes) {
  for (char raw : bytes) {
    unsigned char b = static_cast<unsigned char>(raw);
    switch (b) {
      case 7:
        ++bells_;
        break;
      case 8:
        if (col_ > left_) --col_;
        break;
      case 10:
        NewRow();
        break;
      case 13:
        col_ = left_;
        break;
      default:
        cells_[Index(col_, row_)] = Cell{b, attr_};
        // The wrap is immediate, so filling the window's bottom right cell scrolls it at once.
        if (++col_ > right_) {
          col_ = left_;
          NewRow();
        }
    }
  }
}

void TextScreen::Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kCols || bottom > kRows || left > right || top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  // The cursor keeps its place when the new window holds it.
  if (col_ < left_ || col_ > right_ || row_ < top_ || row_ > bottom_) {
    col_ = left_;
    row_ = top_;
  }
}

void TextScreen::SetColours(int foreground, int background) {
  // Foreground 14 on background 1 gives 0x1E.
  attr_ = static_cast<uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
}

void TextScreen::ClearWindow() {
  for (int r = top_; r <= bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) cells_[Index(c, r)] = Cell{' ', attr_};
  }
  col_ = left_;
  row_ = top_;
}

void TextScreen::GotoXY(int x, int y) {
  // Window-relative: with left_ at 10, x = 3 is column 12.
  int col = left_ + x - 1;
  int row = top_ + y - 1;
  if (x < 1 || y < 1 || col > right_ || row > bottom_) return;
  col_ = col;
  row_ = row;
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= kCols; ++c) text.push_back(static_cast<char>(At(c, row).ch));
  // On a blank row npos + 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace kestrel
