#include "dbase/text_scan.h"

#include "platform/ascii_case.h"

namespace kestrel::dbase {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char StringClose(char c) {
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

std::size_t SkipString(std::string_view text, std::size_t at) {
  const std::size_t close = text.find(StringClose(text[at]), at + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

TopLevel Scan(std::string_view text) {
  TopLevel top;
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (StringClose(c) != 0) {
      if (text.find(StringClose(c), i + 1) == std::string_view::npos) top.open_string = true;
      i = SkipString(text, i);
    } else if (IsNameChar(c)) {
      std::size_t end = i;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (depth == 0 && IsNameStart(c)) top.words.push_back({i, end - i});
      i = end;
    } else {
      if (c == '(') ++depth;
      if (c == ')' && depth > 0) --depth;
      if (c == ',' && depth == 0) top.commas.push_back(i);
      ++i;
    }
  }
  return top;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma : Scan(text).commas) {
    parts.push_back(Trim(text.substr(start, comma - start)));
    start = comma + 1;
  }
  parts.push_back(Trim(text.substr(start)));
  return parts;
}

std::string_view LeadingName(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  return text.substr(0, end);
}

bool IsKeyword(std::string_view word, std::string_view keyword) {
  const std::size_t least = keyword.size() < 4 ? keyword.size() : 4;
  if (word.size() < least || word.size() > keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(word[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace kestrel::dbase
