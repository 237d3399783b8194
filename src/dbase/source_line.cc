#include "dbase/source_line.h"

#include "dbase/text_scan.h"

namespace kestrel::dbase {

bool IsNoteLine(std::string_view lead) {
  const std::string_view word = LeadingName(lead);
  return word.size() == 4 && IsKeyword(word, "NOTE") &&
         (lead.size() == 4 || IsBlank(lead[4]) || lead[4] == ';');
}

bool HasSoftBreaks(std::string_view code) {
  return !code.empty() &&
         (code.back() == kSoftReturn || std::memchr(code.data(), '\n', code.size()) != nullptr);
}

std::string Blanked(std::string_view code) {
  std::string out(code);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\n') {
      out[i] = ' ';
      if (i > 0 && out[i - 1] == kSoftReturn) out[i - 1] = ' ';
    }
  }
  if (out.back() == kSoftReturn) out.back() = ' ';
  return out;
}

SourceLine SplitLine(std::string_view text, bool continuing) {
  SourceLine line;
  const std::size_t indent = LeadingBlanks(text);
  line.indent = indent;
  if (!continuing && IsCommentLine(text.substr(indent))) {
    line.comment = Trim(text.substr(indent));
    return line;
  }
  std::string_view code = text;
  // From one string or "&" to the next, 32 bytes looked at together.
  bool cut = false;
  for (std::size_t base = 0; base < code.size() && !cut;) {
    const ByteMasks m = MasksAt(code, base);
    uint64_t marks = m.string_open | m.ampersand;
    std::size_t next = base + ByteMasks::kWidth;
    while (marks != 0) {
      const std::size_t i = base + LowestBit(marks);
      if (const char close = StringClose(code[i]); close != 0) {
        const std::size_t closed = code.find(close, i + 1);
        line.open_string = closed == std::string_view::npos;
        const std::size_t end = line.open_string ? code.size() : closed + 1;
        if (end - base >= ByteMasks::kWidth) {
          next = end;
          break;
        }
        marks &= ~uint64_t{0} << (end - base);
      } else if (i + 1 < code.size() && code[i + 1] == '&') {
        line.comment = Trim(code.substr(i));
        code = code.substr(0, i);
        cut = true;
        break;
      } else {
        marks &= marks - 1;
      }
    }
    base = next;
  }
  // What is cut off is after the indent: only the end is left to trim.
  code = code.substr(indent < code.size() ? indent : code.size());
  while (!code.empty() && IsBlank(code.back())) code.remove_suffix(1);
  line.continued = !code.empty() && code.back() == ';';
  if (line.continued) code.remove_suffix(1);
  line.code = code;
  return line;
}

}  // namespace kestrel::dbase
