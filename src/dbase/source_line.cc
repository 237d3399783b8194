#include "dbase/source_line.h"

#include "dbase/text_scan.h"

namespace kestrel::dbase {

bool IsCommentLine(std::string_view lead) {
  if (lead.empty() || lead[0] == '*') return !lead.empty();
  if (AsciiUpper(lead[0]) != 'N') return false;
  const std::string_view word = LeadingName(lead);
  return word.size() == 4 && IsKeyword(word, "NOTE") &&
         (lead.size() == 4 || IsBlank(lead[4]) || lead[4] == ';');
}

SourceLine SplitLine(std::string_view text, bool continuing) {
  SourceLine line;
  const std::string_view lead = Trim(text);
  if (!continuing && IsCommentLine(lead)) {
    line.comment = lead;
    return line;
  }
  std::string_view code = text;
  for (std::size_t i = 0; i < code.size();) {
    if (!Is(code[i], kStringOpenByte | kAmpersand)) {
      ++i;
    } else if (StringClose(code[i]) != 0) {
      i = SkipString(code, i);
    } else if (code[i] == '&' && i + 1 < code.size() && code[i + 1] == '&') {
      line.comment = Trim(code.substr(i));
      code = code.substr(0, i);
      break;
    } else {
      ++i;
    }
  }
  code = Trim(code);
  line.continued = !code.empty() && code.back() == ';';
  if (line.continued) code.remove_suffix(1);
  line.code = code;
  return line;
}

}  // namespace kestrel::dbase
