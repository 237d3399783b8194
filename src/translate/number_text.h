// The number conversions of the screen rules: reading a coordinate field as
// a 16-bit integer, writing a number right-aligned, and the coordinate rule
// that turns a 0-based dBASE field into a 1-based Pascal argument.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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

// The text that IntToText gives, held by value.
class NumberText {
 public:
  // Widths above kMaxLine are taken as kMaxLine.
  NumberText(int64_t value, std::size_t width);
  std::string_view view() const { return {buf_, size_}; }

 private:
  // A width is at most a line long, and the longest number, -2^63, has 20
  // characters: the text is never longer than kMaxLine.
  char buf_[kMaxLine];
  std::size_t size_ = 0;
};

// `value` in decimal, right-aligned in `width` blanks; a longer number is
// given whole.
inline NumberText IntToText(int64_t value, std::size_t width) { return NumberText(value, width); }

// A coordinate text, held by value: a field of two characters gives at most
// three, any field at most six.
struct CoordText {
  char text[8];
  std::size_t size;
};

// ScreenCoord for a field that holds anything: read with TextToInt, plus 1,
// written in width 2.
CoordText ScreenCoordOfAnyField(LineText line, std::size_t k, DecimalSeparator sep);

// The text of each coordinate 1 to 99 (index 0 unused): looked up, as a
// division per field would cost more than the rest of a SAY line.
inline constexpr std::array<std::array<char, 2>, 100> kTwoDigitCoords = [] {
  std::array<std::array<char, 2>, 100> texts{};
  for (unsigned v = 0; v < 100; ++v) {
    texts[v] = {v < 10 ? ' ' : static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  }
  return texts;
}();

// ScreenCoord for the field of generated code that starts at `field`: two
// digits whose value plus 1 has two characters (00 to 98). False for any
// other field, which is left to ScreenCoordOfAnyField.
inline bool ScreenCoordOfTwoDigits(const char* field, char (&text)[2]) {
  const unsigned tens = static_cast<unsigned char>(field[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(field[1]) - unsigned{'0'};
  if (tens >= 10 || ones >= 10) return false;
  const unsigned value = tens * 10 + ones + 1;
  if (value >= 100) return false;
  std::memcpy(text, kTwoDigitCoords[value].data(), 2);
  return true;
}

// The coordinate rule: the text for the field at columns k and k+1 of
// `line`, 1-based, in at least two characters.
inline CoordText ScreenCoord(LineText line, std::size_t k, DecimalSeparator sep) {
  char text[2];
  if (line.size() > k && ScreenCoordOfTwoDigits(line.data() + k - 1, text))
    return {{text[0], text[1]}, 2};
  return ScreenCoordOfAnyField(line, k, sep);
}

// ScreenCoord, added to `out`.
inline void PutScreenCoord(LineWriter& out, LineText line, std::size_t k, DecimalSeparator sep) {
  const CoordText coord = ScreenCoord(line, k, sep);
  out.Put(coord.text, coord.size);
}

}  // namespace kestrel
