// Literals as dBASE reads them: arithmetic of numbers (a coordinate), the
// characters of strings joined by +, and the value a literal gives a
// variable (its type and the width dBASE lays it out in).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dbase/text_scan.h"

namespace kestrel::dbase {

namespace simple_arithmetic {

// The digits of at most five places that begin `text` at *at, moved past.
inline bool Digits(std::string_view text, std::size_t* at, int64_t* v) {
  // Most coordinates have one or two digits: those are read without a
  // branch on how many there are.
  const std::size_t left = text.size() - *at;
  const auto digit = [&](std::size_t i) {
    return i < left ? static_cast<unsigned>(static_cast<unsigned char>(text[*at + i])) - '0' : 10u;
  };
  const unsigned first = digit(0), second = digit(1);
  if (first > 9) return false;
  const bool two = second <= 9;
  if (!two || digit(2) > 9) {
    *v = two ? first * 10 + second : first;
    *at += two ? 2 : 1;
    return true;
  }
  const std::size_t start = *at;
  *v = 0;
  while (*at < text.size() && *at - start < 6 && IsDigit(text[*at]))
    *v = *v * 10 + (text[(*at)++] - '0');
  return *at - start <= 5;
}

// Most coordinates, read where they are met rather than by the parser: a
// number, a number in brackets, or two numbers joined by +, - or *, in
// `t` trimmed. False for anything else.
inline bool Read(std::string_view t, int64_t* v) {
  if (t.size() >= 3 && t.front() == '(' && t.back() == ')') {
    const std::string_view inner = Trim(t.substr(1, t.size() - 2));
    std::size_t at = 0;
    return Digits(inner, &at, v) && at == inner.size();
  }
  std::size_t at = 0;
  if (!Digits(t, &at, v)) return false;
  if (at == t.size()) return true;
  while (IsBlank(t[at])) ++at;  // t is trimmed: a byte follows the blanks
  const char op = t[at++];
  if (op != '+' && op != '-' && op != '*') return false;
  while (at < t.size() && IsBlank(t[at])) ++at;
  int64_t r;
  if (!Digits(t, &at, &r) || at != t.size()) return false;
  *v = op == '+' ? *v + r : op == '-' ? *v - r : *v * r;
  return true;
}

}  // namespace simple_arithmetic

// Any other arithmetic LiteralArithmetic takes, by the parser.
std::optional<int> ParsedArithmetic(std::string_view text);

// An integer literal or arithmetic of literals (+ - * / ** ^ and
// brackets), cut to an integer; none for anything else.
inline std::optional<int> LiteralArithmetic(std::string_view text) {
  constexpr int64_t kLimit = 99999;
  if (int64_t v; simple_arithmetic::Read(Trim(text), &v))
    return static_cast<int>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
  return ParsedArithmetic(text);
}

// The characters of string literals ("..", '..', [..]) joined by +; none
// for anything else.
std::optional<std::string> LiteralText(std::string_view text);

// part(chars) for each string literal of such a join, in order; a join in
// brackets is one of its terms. False for anything else, once part has
// been given the literals before the fault.
template <class Part>
bool ForEachLiteralPart(std::string_view text, Part&& part, int depth = 0) {
  text = Trim(text);
  if (text.empty() || depth > kMaxBrackets) return false;
  for (;;) {
    if (text.empty()) return false;
    std::size_t end;
    if (text[0] == '(') {
      end = BracketEnd(text);
      if (end == std::string_view::npos ||
          !ForEachLiteralPart(text.substr(1, end - 2), part, depth + 1))
        return false;
    } else {
      if (StringClose(text[0]) == 0) return false;
      end = SkipString(text, 0);
      if (end == text.size() && (text.size() < 2 || text.back() != StringClose(text[0])))
        return false;  // not closed
      part(text.substr(1, end - 2));
    }
    text = Trim(text.substr(end));
    if (text.empty()) return true;
    if (text[0] != '+') return false;
    text = Trim(text.substr(1));
  }
}

// What a literal makes of a variable it is stored in.
struct LiteralValue {
  char type = 'C';  // C, N, D or L, as a table's field types
  int width = 0;
  int decimals = 0;
};

// The value of a literal: a number (ten places before the point, as dBASE
// lays out a number it is given, and the decimals written), a string in
// any form, .T. or .F. (.Y., .N.), CTOD("...") or SPACE(n). None for any
// other expression.
std::optional<LiteralValue> LiteralValueOf(std::string_view text);

}  // namespace kestrel::dbase
