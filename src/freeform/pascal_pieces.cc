#include "freeform/pascal_pieces.h"

#include <type_traits>

#include "dbase/text_scan.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"

namespace kestrel::freeform {
namespace {

// A piece appended to a text of its own.
template <class... Args>
std::string Alone(void (*append)(std::string&, Args...), std::type_identity_t<Args>... args) {
  std::string out;
  append(out, args...);
  return out;
}

}  // namespace

void AppendQuoteRule(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.append(text);
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '"') out[i] = pascal::kQuote;
  }
}
std::string QuoteRule(std::string_view text) { return Alone(AppendQuoteRule, text); }

void AppendPascalChars(std::string& out, std::string_view chars) {
  for (std::size_t i = 0; i < chars.size();) {
    const std::size_t quote = chars.find(pascal::kQuote, i);
    if (quote == std::string_view::npos) {
      out.append(chars.substr(i));
      break;
    }
    out.append(chars.substr(i, quote + 1 - i)) += pascal::kQuote;
    i = quote + 1;
  }
}

void AppendPascalString(std::string& out, std::string_view chars) {
  out += pascal::kQuote;
  AppendPascalChars(out, chars);
  out += pascal::kQuote;
}
std::string PascalString(std::string_view chars) { return Alone(AppendPascalString, chars); }

void AppendPascalExpression(std::string& out, std::string_view expression) {
  for (std::size_t i = 0; i < expression.size();) {
    const char close = dbase::StringClose(expression[i]);
    const std::size_t end = close == 0 ? std::string_view::npos : expression.find(close, i + 1);
    if (end == std::string_view::npos) {
      out += expression[i++];
      continue;
    }
    AppendPascalString(out, expression.substr(i + 1, end - i - 1));
    i = end + 1;
  }
}
std::string PascalExpression(std::string_view expression) {
  return Alone(AppendPascalExpression, expression);
}

void AppendComment(std::string& out, std::string_view text) {
  out.append(pascal::kCommentOpen);
  const std::size_t from = out.size();
  out.append(text);
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '"') out[i] = pascal::kQuote;
    if (out[i] == pascal::kCommentClose[0]) out[i] = ')';
  }
  out.append(pascal::kCommentClose);
}
std::string Comment(std::string_view text) { return Alone(AppendComment, text); }

void AppendCoordinate(std::string& out, const std::optional<int>& placed,
                      std::string_view written) {
  if (placed && *placed >= 0 && *placed < 99) {
    out.append(kTwoDigitCoords[static_cast<std::size_t>(*placed + 1)].data(), 2);
  } else if (placed) {
    out.append(IntToText(*placed + 1, 2).view());
  } else {
    out += pascal::kOpen;
    AppendPascalExpression(out, written);
    out += ")+1";
  }
}
std::string Coordinate(const std::optional<int>& placed, std::string_view written) {
  return Alone(AppendCoordinate, placed, written);
}

}  // namespace kestrel::freeform
