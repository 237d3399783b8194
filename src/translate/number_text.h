// The number conversions of the screen rules: reading a coordinate field as
// a 16-bit integer, writing a number right-aligned, and the coordinate rule
// that turns a 0-based dBASE field into a 1-based Pascal argument.
#pragma once

#include <cstdint>
#include <string_view>

#include "translate/line.h"

namespace kestrel {

// "," or "."; the other of the two is the thousands separator.
enum class DecimalSeparator : char { kPoint = '.', kComma = ',' };

// A signed 16-bit value read from `text`; 0 for a text that holds no number.
int16_t TextToInt(std::string_view text, DecimalSeparator sep);

// `value` in decimal, right-aligned in `width` blanks; a longer number is
// put whole (the field widens, the number is never cut).
void PutIntText(LineWriter& out, int64_t value, std::size_t width);

// Writes `IntToText` into a small buffer and returns a view into it.
class IntToText {
 public:
  IntToText(int64_t value, std::size_t width);
  std::string_view view() const { return {buf_, size_}; }

 private:
  char buf_[300];
  std::size_t size_ = 0;
};

// A coordinate text, held by value: a field of two characters gives at most
// three, any field at most six.
struct CoordText {
  char text[8];
  std::size_t size;
};

// The coordinate text for the field at columns k and k+1 of `line`.
CoordText ScreenCoordText(LineText line, std::size_t k, DecimalSeparator sep);

// The coordinate text of the field of generated code that starts at
// `field`: two digits that give a value of two characters at most (00 to
// 98), where the general conversion reads the digits and adds one. False
// for any other field.
inline bool TwoDigitCoord(const char* field, char (&text)[2]) {
  const unsigned tens = static_cast<unsigned char>(field[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(field[1]) - unsigned{'0'};
  if (tens >= 10 || ones >= 10) return false;
  const unsigned value = tens * 10 + ones + 1;
  if (value >= 100) return false;
  text[0] = value < 10 ? ' ' : static_cast<char>('0' + value / 10);
  text[1] = static_cast<char>('0' + value % 10);
  return true;
}

// The same as ScreenCoordText; inline for the field of generated code.
inline CoordText ScreenCoord(LineText line, std::size_t k, DecimalSeparator sep) {
  char text[2];
  if (line.size() > k && TwoDigitCoord(line.data() + k - 1, text)) return {{text[0], text[1]}, 2};
  return ScreenCoordText(line, k, sep);
}

inline void PutScreenCoord(LineWriter& out, LineText line, std::size_t k, DecimalSeparator sep) {
  const CoordText coord = ScreenCoord(line, k, sep);
  out.Put(coord.text, coord.size);
}

}  // namespace kestrel
