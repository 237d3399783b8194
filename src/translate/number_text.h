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
// appended whole (the field widens, the number is never cut).
void AppendIntText(Line& out, int64_t value, std::size_t width);

// Writes `IntToText` into a small buffer and returns a view into it.
class IntToText {
 public:
  IntToText(int64_t value, std::size_t width);
  std::string_view view() const { return {buf_, size_}; }

 private:
  char buf_[300];
  std::size_t size_ = 0;
};

// The coordinate text for the field at columns k and k+1 of `line`.
void AppendScreenCoordText(Line& out, const Line& line, std::size_t k, DecimalSeparator sep);

// The same; inline for the field of generated code, two digits (up to 98),
// where the value plus one is what the general conversion gives.
inline void AppendScreenCoord(Line& out, const Line& line, std::size_t k, DecimalSeparator sep) {
  if (line.size() > k) {
    const unsigned tens = line.At(k) - unsigned{'0'};
    const unsigned ones = line.At(k + 1) - unsigned{'0'};
    if (tens < 10 && ones < 10) {
      const unsigned value = tens * 10 + ones + 1;
      if (value < 100) {
        const char text[2] = {value < 10 ? ' ' : static_cast<char>('0' + value / 10),
                              static_cast<char>('0' + value % 10)};
        out.Append(std::string_view(text, 2));
        return;
      }
    }
  }
  AppendScreenCoordText(out, line, k, sep);
}

}  // namespace kestrel
