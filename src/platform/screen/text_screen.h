// A model of the 80 by 25 colour text screen: cells of character and colour,
// a cursor and the current window. Writing follows the text screen's rules:
// bell, backspace, line feed and carriage return act; every other byte is a
// character; text wraps at the window's right edge and a row needed below
// the window scrolls the window's content up. Nothing outside the window
// changes. Coordinates are 1-based; the cursor is kept in screen terms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

struct Cell {
  unsigned char ch = ' ';
  uint8_t attr = 0x07;  // background << 4 | foreground
};

class TextScreen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  TextScreen();

  void Write(std::string_view bytes);
  // Makes the rectangle the window; invalid coordinates leave it unchanged.
  // A cursor outside the new window goes to its first row and column.
  void Window(int left, int top, int right, int bottom);
  void SetColours(int foreground, int background);
  // Every cell of the window becomes a blank in the current colours; the
  // cursor goes to the window's first row and column.
  void ClearWindow();
  // Window-relative; a position outside the window is ignored.
  void GotoXY(int x, int y);

  int cursor_col() const { return col_; }
  int cursor_row() const { return row_; }
  int window_top() const { return top_; }
  int window_bottom() const { return bottom_; }
  int bells() const { return bells_; }
  uint8_t attr() const { return attr_; }
  const Cell& At(int col, int row) const { return cells_[Index(col, row)]; }
  // The characters of a row, trailing blanks removed.
  std::string RowText(int row) const;

 private:
  static std::size_t Index(int col, int row) {
    return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  }
  void NewRow();

  std::array<Cell, kCols * kRows> cells_;
  int left_ = 1, top_ = 1, right_ = kCols, bottom_ = kRows;
  int col_ = 1, row_ = 1;
  uint8_t attr_ = 0x07;
  int bells_ = 0;
};

}  // namespace kestrel
