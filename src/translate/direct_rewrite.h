// The kinds of line that make up nearly all of a generated program, written
// straight into the output room with fixed stores and one copy: lines that no
// rule but the quote rule changes, comments, CLEAR and READ, and the SAY and
// BOX lines whose coordinates are two digits. The result is the one the
// pipeline of rules gives; any other line is left to that pipeline.
#pragma once

#include <cstddef>
#include <string_view>

#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/screen_rules.h"

namespace kestrel::direct {

// What ConvertDirect returns for a line it leaves to the pipeline.
inline constexpr std::size_t kNotDirect = ~std::size_t{0};

inline char* PutBytes(char* at, const char* bytes, std::size_t n) {
  std::memcpy(at, bytes, n);
  return at + n;
}
template <std::size_t N>
inline char* PutLiteral(char* at, const char (&text)[N]) {
  return PutBytes(at, text, N - 1);
}

inline std::size_t Cut(std::size_t n) { return n < kMaxLine ? n : kMaxLine; }

// The line from 0-based offset `from` on, quoted, at `at`; its length.
inline std::size_t PutQuotedTail(const char* p, std::size_t size, std::size_t from, char* at) {
  const std::size_t n = size > from ? size - from : 0;
  CopyReplacing(p + from, n, at, '"', '\'');
  return n;
}

// "AT(c, r, " and the text from column 13, quoted, and ");".
inline std::size_t DirectSay(const char* p, std::size_t size, const char (&col)[2],
                             const char (&row)[2], char* room) {
  char* at = PutLiteral(room, "AT(");
  at = PutBytes(at, col, 2);
  at = PutLiteral(at, ", ");
  at = PutBytes(at, row, 2);
  at = PutLiteral(at, ", ");
  at += PutQuotedTail(p, size, 12, at);  // at most 243 bytes after 11
  PutLiteral(at, ");");
  return Cut(static_cast<std::size_t>(at - room) + 2);
}

// A BOX line with a style; kNotDirect when a coordinate is not two digits.
inline std::size_t DirectBox(const char* p, std::string_view style, char* room) {
  char left[2], top[2], right[2], bottom[2];
  if (!TwoDigitCoord(p + 5, left) || !TwoDigitCoord(p + 2, top) || !TwoDigitCoord(p + 11, right) ||
      !TwoDigitCoord(p + 8, bottom)) {
    return kNotDirect;
  }
  char* at = PutLiteral(room, "Box(");
  at = PutBytes(at, left, 2);
  at = PutLiteral(at, ", ");
  at = PutBytes(at, top, 2);
  at = PutLiteral(at, ", ");
  at = PutBytes(at, right, 2);
  at = PutLiteral(at, ", ");
  at = PutBytes(at, bottom, 2);
  at = PutBytes(at, style.data(), style.size());
  at = PutLiteral(at, "'');");
  return static_cast<std::size_t>(at - room);
}

// A line that rules 1 to 5 leave as it is: rules 7 and 8 when they apply to
// it, else the quote rule alone. GET lines are left to the pipeline.
inline std::size_t DirectScreenOrPlain(const char* p, std::size_t size, char* room) {
  if (size >= 20 && p[14] == 'B' && p[15] == 'O' && p[16] == 'X') {
    const std::string_view style = FrameStyle(static_cast<unsigned char>(p[19]));
    if (!style.empty()) return DirectBox(p, style, room);
  }
  if (size >= 11) {
    if (p[8] == 'S' && p[9] == 'A' && p[10] == 'Y') {
      char col[2], row[2];
      if (!TwoDigitCoord(p + 5, col) || !TwoDigitCoord(p + 2, row)) return kNotDirect;
      return DirectSay(p, size, col, row, room);
    }
    if (p[8] == 'G' && p[9] == 'E' && p[10] == 'T') return kNotDirect;
  }
  return PutQuotedTail(p, size, 0, room);
}

// A comment line becomes "{", the line, "}", and then meets rules 7 to 9
// one column further to the right; when none of them can apply, the quoted
// line between braces.
inline std::size_t DirectComment(const char* p, std::size_t size, char* room) {
  if ((size >= 10 && (p[7] == 'S' || p[7] == 'G')) || (size >= 16 && p[13] == 'B')) {
    return kNotDirect;
  }
  room[0] = '{';
  const std::size_t n = PutQuotedTail(p, size, 0, room + 1);
  room[1 + n] = '}';
  return Cut(n + 2);
}

// The output line for `line` at `room` (kLineRoom bytes), or kNotDirect.
inline std::size_t ConvertDirect(LineText line, char* room) {
  const char* p = line.data();
  const std::size_t size = line.size();
  if (size == 0) return 0;
  switch (p[0]) {
    case '*': return DirectComment(p, size, room);
    case 'S':
      if (line.HasAt(1, "SELECT")) return kNotDirect;
      break;
    case 'U':
      if (line.HasAt(1, "USE")) return kNotDirect;
      break;
    case 'C':
      if (line.HasAt(1, "CLEAR")) return static_cast<std::size_t>(PutLiteral(room, "ClrScr;") - room);
      break;
    case 'R':
      if (line.HasAt(1, "READ")) return static_cast<std::size_t>(PutLiteral(room, "ReadGets;") - room);
      break;
    default: break;
  }
  return DirectScreenOrPlain(p, size, room);
}

}  // namespace kestrel::direct
