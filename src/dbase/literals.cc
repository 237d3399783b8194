#include "dbase/literals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The same arithmetic in whole numbers, for the common coordinate: it
// answers only where every step is exact in both (no point, a division
// without remainder, a power of a whole exponent, values far below 2^53),
// and leaves every other text to the reading in doubles.
class WholeArithmetic {
 public:
  explicit WholeArithmetic(std::string_view text) : text_(text) {}
  // False when the whole numbers cannot tell; *value is then not set.
  bool Whole(int64_t* value) {
    if (!Sum(value)) return false;
    Blanks();
    return at_ == text_.size();
  }

 private:
  static constexpr int64_t kExact = int64_t{1} << 40;

  void Blanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  // The next operator, blanks skipped, or 0: '*' for "*", 'p' for "**" and "^".
  char Peek() {
    Blanks();
    if (at_ >= text_.size()) return 0;
    const char c = text_[at_];
    if (c == '*') return at_ + 1 < text_.size() && text_[at_ + 1] == '*' ? 'p' : '*';
    if (c == '^') return 'p';
    return c == '+' || c == '-' || c == '/' ? c : 0;
  }
  void Skip(char op) { at_ += op == 'p' && text_[at_] == '*' ? std::size_t{2} : std::size_t{1}; }
  static bool Exact(int64_t v) { return v > -kExact && v < kExact; }

  bool Sum(int64_t* v) { return Chain(&WholeArithmetic::Product, '+', '-', v); }
  bool Product(int64_t* v) { return Chain(&WholeArithmetic::Power, '*', '/', v); }
  bool Power(int64_t* v) { return Chain(&WholeArithmetic::Unary, 'p', 'p', v); }
  // Operands joined left to right by either of two operators.
  bool Chain(bool (WholeArithmetic::*operand)(int64_t*), char one, char other, int64_t* v) {
    if (!(this->*operand)(v)) return false;
    for (char op = Peek(); op != 0 && (op == one || op == other); op = Peek()) {
      Skip(op);
      int64_t r;
      if (!(this->*operand)(&r) || !Apply(op, r, v)) return false;
    }
    return true;
  }
  static bool Apply(char op, int64_t r, int64_t* v) {
    switch (op) {
      case '+':
        *v += r;
        break;
      case '-':
        *v -= r;
        break;
      case '/':
        if (r == 0 || *v % r != 0) return false;
        *v /= r;
        break;
      case '*':
        if (__builtin_mul_overflow(*v, r, v)) return false;
        break;
      default: {  // a power
        if (r < 0 || r > 64) return false;
        int64_t p = 1;
        for (int64_t i = 0; i < r; ++i) {
          if (__builtin_mul_overflow(p, *v, &p) || !Exact(p)) return false;
        }
        *v = p;
      }
    }
    return Exact(*v);
  }
  bool Unary(int64_t* v) {
    if (++depth_ > 64) return false;
    Blanks();
    bool ok;
    if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) {
      const bool minus = text_[at_++] == '-';
      ok = Unary(v);
      if (ok && minus) *v = -*v;
    } else if (at_ < text_.size() && text_[at_] == '(') {
      ++at_;
      ok = Sum(v);
      Blanks();
      ok = ok && at_ < text_.size() && text_[at_++] == ')';
    } else {
      ok = Number(v);
    }
    --depth_;
    return ok;
  }
  bool Number(int64_t* v) {
    Blanks();
    const std::size_t start = at_;
    *v = 0;
    while (at_ < text_.size() && IsDigit(text_[at_]))
      *v = std::min<int64_t>(*v * 10 + (text_[at_++] - '0'), 1000000000);
    return at_ != start && (at_ == text_.size() || text_[at_] != '.');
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

std::optional<int> ParsedArithmetic(std::string_view text) {
  if (int64_t whole; WholeArithmetic(text).Whole(&whole))
    return static_cast<int>(std::clamp<int64_t>(whole, -99999, 99999));
  const std::optional<double> v = Arithmetic(text).Whole();
  if (!v || std::isnan(*v)) return std::nullopt;
  const double clamped = std::fmax(-99999.0, std::fmin(99999.0, *v));
  return static_cast<int>(std::trunc(clamped));
}

std::optional<std::string> LiteralText(std::string_view text) {
  std::string out;
  if (!ForEachLiteralPart(text, [&](std::string_view part) { out.append(part); }))
    return std::nullopt;
  return out;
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
