// The lexical side of reading dBASE: blanks, the three forms of string,
// and the words and commas that stand outside strings and brackets. Every
// reading of a statement goes through these, so that a keyword or a comma
// inside a string is never taken for one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kestrel::dbase {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text);

// The closing delimiter of a dBASE string that opens with `c` ("..",
// '..', [..]), or 0.
char StringClose(char c);

// Position after the string that opens at `at`; the end of the text when
// it does not close.
std::size_t SkipString(std::string_view text, std::size_t at);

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
std::string_view LeadingName(std::string_view text);

// Whether `word` is `keyword` or an abbreviation of it of at least four
// letters, in any case.
bool IsKeyword(std::string_view word, std::string_view keyword);

}  // namespace kestrel::dbase
