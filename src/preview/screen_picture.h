// One drawn screen: 80 by 25 cells of code page 437 with colours, each cell
// knowing the element (and so the source line) that drew it last. Drawing
// never fails: what falls outside the screen is dropped, and the caller is
// told, so that the line can be listed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel::screens {

// Colours of the text palette, background << 4 | foreground.
namespace colour {
inline constexpr uint8_t kScreen = 0x07;      // blank screen, frames, quoted text
inline constexpr uint8_t kExpression = 0x0E;  // a SAY of anything but a quoted text
// An expression's cells past its first where its width is not known: its
// source, shown where nothing else is drawn.
inline constexpr uint8_t kExpressionUnknown = 0x06;
inline constexpr uint8_t kField = 0x70;        // a GET field, in reverse video
inline constexpr uint8_t kFailedField = 0x4F;  // a GET whose field was not found
}  // namespace colour

inline constexpr unsigned char kFieldCell = 176;  // a light shade
// What pads an expression's source to the width it is shown in.
inline constexpr unsigned char kExpressionFill = 250;  // a middle dot
inline constexpr unsigned char kFailedCell = '?';

struct PictureCell {
  unsigned char ch = ' ';
  uint8_t attr = colour::kScreen;
  // Index into the screen's elements, -1 for none: a screen keeps fewer
  // than this holds, and so four bytes a cell keep 1,000 screens small.
  int16_t element = -1;
};

inline bool IsBlank(const PictureCell& c) { return c.ch == ' ' && c.attr == colour::kScreen; }

// Cells look the same when they show the same glyph in the same colours;
// two cells of expressions always do, since what an expression shows is
// known only when the program runs, and either side may write it
// differently. Where an expression's width is not known, so that only its
// place is, the cells past its first look like a blank or an expression.
inline bool SameLook(const PictureCell& a, const PictureCell& b) {
  if (a.attr == colour::kExpression && b.attr == colour::kExpression) return true;
  const bool unknown_a = a.attr == colour::kExpressionUnknown;
  if (unknown_a || b.attr == colour::kExpressionUnknown) {
    const PictureCell& other = unknown_a ? b : a;
    return other.attr == colour::kExpressionUnknown || other.attr == colour::kExpression ||
           IsBlank(other);
  }
  return a.ch == b.ch && a.attr == b.attr;
}

class ScreenPicture {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  // 1-based; REQUIRES: the cell lies on the screen.
  const PictureCell& At(int col, int row) const { return cells_[Index(col, row)]; }
  PictureCell& At(int col, int row) { return cells_[Index(col, row)]; }

  // Each returns false when part of the drawing fell outside the screen.
  bool Put(int col, int row, unsigned char ch, uint8_t attr, int element);
  bool PutText(int col, int row, std::string_view text, uint8_t attr, int element);
  bool PutRun(int col, int row, int width, unsigned char ch, uint8_t attr, int element);
  // `frame`: 8 characters in dBASE order (top-left corner, top side,
  // top-right corner, right side, bottom-right, bottom, bottom-left, left
  // side), then the fill character when there is one.
  bool PutFrame(int left, int top, int right, int bottom, std::string_view frame, int element);

 private:
  static std::size_t Index(int col, int row) {
    return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  }
  std::array<PictureCell, kCols * kRows> cells_{};
};

}  // namespace kestrel::screens
