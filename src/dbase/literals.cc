#include "dbase/literals.h"

#include <cmath>

#include "dbase/text_scan.h"
#include "platform/ascii_case.h"

namespace kestrel::dbase {
namespace {

// Arithmetic of literals by recursive descent, in dBASE's order: signs,
// then powers, then * and /, then + and -, each left to right. None on
// anything else.
class Arithmetic {
 public:
  explicit Arithmetic(std::string_view text) : text_(text) {}
  std::optional<double> Whole() {
    std::optional<double> v = Sum();
    Blanks();
    if (!v || at_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  // Powers are taken before products, so a "*" here never starts "**".
  bool Take(std::string_view op) {
    Blanks();
    if (text_.compare(at_, op.size(), op) != 0) return false;
    at_ += op.size();
    return true;
  }
  std::optional<double> Sum() { return Chain(&Arithmetic::Product, "+", "-"); }
  std::optional<double> Product() { return Chain(&Arithmetic::Power, "*", "/"); }
  std::optional<double> Power() { return Chain(&Arithmetic::Unary, "**", "^"); }
  // Operands joined left to right by either of two operators.
  std::optional<double> Chain(std::optional<double> (Arithmetic::*operand)(), std::string_view one,
                              std::string_view other) {
    std::optional<double> v = (this->*operand)();
    while (v) {
      const std::string_view op = Take(one) ? one : Take(other) ? other : std::string_view();
      if (op.empty()) break;
      const std::optional<double> r = (this->*operand)();
      if (!r || (op == "/" && *r == 0)) return std::nullopt;
      v = Apply(op[0], op.size(), *v, *r);
    }
    return v;
  }
  static double Apply(char op, std::size_t size, double l, double r) {
    switch (op) {
      case '+':
        return l + r;
      case '-':
        return l - r;
      case '/':
        return l / r;
      case '*':
        return size == 1 ? l * r : std::pow(l, r);
      default:  // '^'
        return std::pow(l, r);
    }
  }
  std::optional<double> Unary() {
    if (++depth_ > 64) return std::nullopt;  // brackets nested without end
    std::optional<double> v;
    if (Take("-")) {
      v = Unary();
      if (v) v = -*v;
    } else if (Take("+")) {
      v = Unary();
    } else if (Take("(")) {
      v = Sum();
      if (!Take(")")) v.reset();
    } else {
      v = Number();
    }
    --depth_;
    return v;
  }
  std::optional<double> Number() {
    Blanks();
    const std::size_t start = at_;
    double v = 0;
    while (at_ < text_.size() && IsDigit(text_[at_]))
      v = std::min(v * 10 + (text_[at_++] - '0'), 1e9);
    if (at_ < text_.size() && text_[at_] == '.') {
      double scale = 0.1;
      for (++at_; at_ < text_.size() && IsDigit(text_[at_]); ++at_, scale /= 10)
        v += (text_[at_] - '0') * scale;
    }
    if (at_ == start || (at_ == start + 1 && text_[start] == '.')) return std::nullopt;
    return v;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

// A number literal: sign, digits, a point and digits.
std::optional<LiteralValue> NumberValue(std::string_view text) {
  std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  const std::size_t digits_start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const int whole = static_cast<int>(at - digits_start);
  int decimals = 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t point = at++;
    while (at < text.size() && IsDigit(text[at])) ++at;
    decimals = static_cast<int>(at - point - 1);
  }
  if (at != text.size() || whole + decimals == 0) return std::nullopt;
  constexpr int kWholePlaces = 10;
  const int places = std::max(kWholePlaces, whole + static_cast<int>(digits_start));
  return LiteralValue{'N', places + (decimals > 0 ? decimals + 1 : 0), decimals};
}

// The argument of a call of `function` (abbreviated as dBASE allows), or none.
std::optional<std::string_view> CallArgument(std::string_view text, std::string_view function) {
  const std::string_view name = LeadingName(text);
  if (name.empty() || !IsKeyword(name, function)) return std::nullopt;
  const std::string_view rest = Trim(text.substr(name.size()));
  if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
  return Trim(rest.substr(1, rest.size() - 2));
}

}  // namespace

std::optional<int> LiteralArithmetic(std::string_view text) {
  const std::optional<double> v = Arithmetic(text).Whole();
  if (!v || std::isnan(*v)) return std::nullopt;
  const double clamped = std::fmax(-99999.0, std::fmin(99999.0, *v));
  return static_cast<int>(std::trunc(clamped));
}

std::optional<std::string> LiteralText(std::string_view text) {
  std::string out;
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  for (;;) {
    if (text.empty() || StringClose(text[0]) == 0) return std::nullopt;
    const std::size_t end = SkipString(text, 0);
    if (end == text.size() && (text.size() < 2 || text.back() != StringClose(text[0])))
      return std::nullopt;  // not closed
    out.append(text.substr(1, end - 2));
    text = Trim(text.substr(end));
    if (text.empty()) return out;
    if (text[0] != '+') return std::nullopt;
    text = Trim(text.substr(1));
  }
}

std::optional<LiteralValue> LiteralValueOf(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (const std::optional<std::string> chars = LiteralText(text))
    return LiteralValue{'C', static_cast<int>(chars->size()), 0};
  if (text.size() == 3 && text[0] == '.' && text[2] == '.' &&
      std::string_view("TFYN").find(AsciiUpper(text[1])) != std::string_view::npos) {
    return LiteralValue{'L', 1, 0};
  }
  if (const auto date = CallArgument(text, "CTOD"); date && LiteralText(*date))
    return LiteralValue{'D', 8, 0};
  if (const auto size = CallArgument(text, "SPACE")) {
    const std::optional<int> n = LiteralArithmetic(*size);
    if (!n || *n < 0) return std::nullopt;
    return LiteralValue{'C', *n, 0};
  }
  return NumberValue(text);
}

}  // namespace kestrel::dbase
