// Upper-casing as DOS and the table layer do it: the letters a to z only;
// every other byte, code page 437 letters included, stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The characters of a name in dBASE and in Pascal: ASCII letters, "_", and
// after the first, digits.
inline bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

}  // namespace kestrel
