// Literals as dBASE reads them: arithmetic of numbers (a coordinate), the
// characters of strings joined by +, and the value a literal gives a
// variable (its type and the width dBASE lays it out in).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dbase/text_scan.h"

namespace kestrel::dbase {

// An integer literal or arithmetic of literals (+ - * / ** ^ and
// brackets), cut to an integer; none for anything else.
std::optional<int> LiteralArithmetic(std::string_view text);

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
