#include "freeform/pascal_pieces.h"

#include <algorithm>

#include "dbase/text_scan.h"
#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"

namespace kestrel::freeform {

std::string QuoteRule(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = c == '"' ? pascal::kQuote : c;
  return out;
}

std::string PascalString(std::string_view chars) {
  std::string out(1, pascal::kQuote);
  for (char c : chars) {
    out += c;
    if (c == pascal::kQuote) out += c;
  }
  return out + pascal::kQuote;
}

std::string PascalExpression(std::string_view expression) {
  std::string out;
  for (std::size_t i = 0; i < expression.size();) {
    const char close = dbase::StringClose(expression[i]);
    const std::size_t end = close == 0 ? std::string_view::npos : expression.find(close, i + 1);
    if (end == std::string_view::npos) {
      out += expression[i++];
      continue;
    }
    out += PascalString(expression.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  return out;
}

std::string Comment(std::string_view text) {
  std::string out = QuoteRule(text);
  for (char& c : out) c = c == pascal::kCommentClose[0] ? ')' : c;
  return std::string(pascal::kCommentOpen) + out + std::string(pascal::kCommentClose);
}

std::string FittedLine(std::string line, std::size_t code_end) {
  if (line.size() <= kMaxLine) return line;
  constexpr std::string_view kCut = "...";
  const std::size_t keep = kMaxLine - kCut.size() - pascal::kCommentClose.size();
  if (code_end > keep) {
    line.resize(std::min(code_end, kMaxLine));
  } else {
    // A comment holds no close (Comment() sees to it), so the first one
    // after an open ends it.
    bool in_comment = false;
    for (std::size_t i = code_end; i < keep; ++i) {
      if (line[i] == pascal::kCommentOpen[0]) in_comment = true;
      if (line[i] == pascal::kCommentClose[0]) in_comment = false;
    }
    line.resize(keep);
    if (in_comment) return line.append(kCut).append(pascal::kCommentClose);
  }
  while (!line.empty() && dbase::IsBlank(line.back())) line.pop_back();
  return line;
}

std::string Coordinate(const std::optional<int>& placed, std::string_view written) {
  if (placed) return std::string(IntToText(*placed + 1, 2).view());
  std::string out(1, pascal::kOpen);
  out += PascalExpression(written);
  return out += ")+1";
}

}  // namespace kestrel::freeform
