// The lexical side of reading dBASE: blanks, the three forms of string,
// and the words and commas that stand outside strings and brackets. Every
// reading of a statement goes through these, so that a keyword or a comma
// inside a string is never taken for one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace kestrel::dbase {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a scan asks of a byte, looked up in one table rather than tested
// range by range: a name's byte (IsNameChar), a name's first (IsNameStart),
// a string's opening ("'[) or the "&" of a comment.
enum ByteKind : uint8_t { kNameByte = 1, kNameStartByte = 2, kStringOpenByte = 4, kAmpersand = 8 };
inline const std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    kinds[static_cast<std::size_t>(b)] = static_cast<uint8_t>(
        (IsNameChar(c) ? kNameByte : 0) | (IsNameStart(c) ? kNameStartByte : 0) |
        (c == '"' || c == '\'' || c == '[' ? kStringOpenByte : 0) | (c == '&' ? kAmpersand : 0));
  }
  return kinds;
}();
inline bool Is(char c, uint8_t kinds) {
  return (kByteKinds[static_cast<unsigned char>(c)] & kinds) != 0;
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The closing delimiter of a dBASE string that opens with `c` ("..",
// '..', [..]), or 0.
inline char StringClose(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\'':
      return '\'';
    case '[':
      return ']';
    default:
      return 0;
  }
}

// Position after the string that opens at `at`; the end of the text when
// it does not close.
inline std::size_t SkipString(std::string_view text, std::size_t at) {
  const std::size_t close = text.find(StringClose(text[at]), at + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

struct Word {
  std::size_t at, size;
};

// The words (names) and commas outside strings and brackets, and whether a
// string is left open.
struct TopLevel {
  std::vector<Word> words;
  std::vector<std::size_t> commas;
  bool open_string = false;
};

TopLevel Scan(std::string_view text);

// The text cut at its top-level commas, each part trimmed.
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// The name that begins `text` (letters, digits, "_"); empty when none does.
inline std::string_view LeadingName(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && Is(text[end], kNameByte)) ++end;
  return text.substr(0, end);
}

// Whether `word` is `keyword` or an abbreviation of it of at least four
// letters, in any case.
inline bool IsKeyword(std::string_view word, std::string_view keyword) {
  const std::size_t least = keyword.size() < 4 ? keyword.size() : 4;
  if (word.size() < least || word.size() > keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(word[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace kestrel::dbase
