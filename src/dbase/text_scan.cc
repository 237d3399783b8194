/*
 * Finds the names and commas that stand outside strings and brackets in one pass, and cuts a text
 * at those commas.
 */
#include "dbase/text_scan.h"

namespace kestrel::dbase {

TopLevel Scan(std::string_view text) {
  TopLevel top;
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (StringClose(c) != 0) {
      if (text.find(StringClose(c), i + 1) == std::string_view::npos) top.open_string = true;
      i = SkipString(text, i);
    } else if (Is(c, kNameByte)) {
      std::size_t end = i;
      while (end < text.size() && Is(text[end], kNameByte)) ++end;
      // A run that begins with a digit is passed whole, so "2ab" yields no word "ab".
      if (depth == 0 && Is(c, kNameStartByte)) top.words.push_back({i, end - i});
      i = end;
    } else {
      if (c == '(') ++depth;
      // A stray ")" must not take the depth below 0, or later words would be missed.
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
  // Empty text still gives one empty part.
  parts.push_back(Trim(text.substr(start)));
  return parts;
}

}  // namespace kestrel::dbase
