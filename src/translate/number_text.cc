/*
 * Reads decimal text leniently into 16 bits and writes integers as padded text, keeping no state
 * between calls. ScreenCoordOfAnyField chains both: TextToInt, plus 1, then NumberText, so a blank
 * field gives " 1". Unreadable text yields 0, which callers cannot tell from a real zero.
 */
#include "translate/number_text.h"

#include <cstring>

namespace kestrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int16_t TextToInt(std::string_view text, DecimalSeparator sep) {
  if (text.empty()) return 0;
  // Work on a bounded copy: the caller's text is at most a line long.
  char buf[kMaxLine];
  std::size_t n = 0;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  if (i < text.size() && text[i] == '+') {
    ++i;
    skip_blanks();
  }
  const char thousands = sep == DecimalSeparator::kPoint ? ',' : '.';
  bool dollar_removed = false;
  for (; i < text.size() && n < sizeof buf; ++i) {
    char c = text[i];
    if (c == thousands) continue;
    // A second "$" stays in and ends the number: "$5$6" reads as 5.
    if (c == '$' && !dollar_removed) {
      dollar_removed = true;
      continue;
    }
    buf[n++] = c;
  }
  // Cut before the first blank, then keep the longest run of digits and "-".
  std::size_t len = 0;
  while (len < n && buf[len] != ' ' && (IsDigit(buf[len]) || buf[len] == '-')) ++len;
  if (len == 0) return 0;
  std::size_t p = 0;
  bool negative = false;
  if (buf[0] == '-') {
    negative = true;
    p = 1;
  }
  if (p == len) return 0;
  int64_t magnitude = 0;
  for (; p < len; ++p) {
    // A minus after the first place voids the whole text: "12-3" gives 0, not 12.
    if (!IsDigit(buf[p])) return 0;
    magnitude = magnitude * 10 + (buf[p] - '0');
    // Tested at each digit, so magnitude cannot overflow. 40000 passes and is clamped to 32767
    // below; 3000000000 gives 0.
    if (magnitude > INT32_MAX) return 0;  // beyond 31 bits
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value < INT16_MIN) value = INT16_MIN;
  if (value > INT16_MAX) value = INT16_MAX;
  return static_cast<int16_t>(value);
}

NumberText::NumberText(int64_t value, std::size_t width) {
  char digits[24];
  std::size_t nd = 0;
  // Negated as unsigned, since -2^63 has no positive int64_t.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[nd++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // Digits are stored last first, so the sign added here comes out in front, after the blanks.
  if (value < 0) digits[nd++] = '-';
  if (width > sizeof buf_) width = sizeof buf_;
  while (size_ + nd < width) buf_[size_++] = ' ';
  while (nd > 0) buf_[size_++] = digits[--nd];
}

void PutIntText(LineWriter& out, int64_t value, std::size_t width) {
  out.Put(IntToText(value, width).view());
}

CoordText ScreenCoordOfAnyField(LineText line, std::size_t k, DecimalSeparator sep) {
  // The sum is an int: 32767 becomes 32768 without wrapping.
  const NumberText text = IntToText(TextToInt(line.Columns(k, k + 1), sep) + 1, 2);
  CoordText coord{};
  coord.size = text.view().size();
  std::memcpy(coord.text, text.view().data(), coord.size);
  return coord;
}

}  // namespace kestrel
