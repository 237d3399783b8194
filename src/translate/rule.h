// One step of ConvertLine: a trigger, the fixed range of columns that must
// hold a literal, and the rewrite that then replaces the working line.
#pragma once

#include <cstddef>
#include <string_view>

#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel {

// Columns `column` to last_column() hold `literal`, code for code; a line
// that ends before the last column never matches. An empty literal holds
// for every line.
struct Trigger {
  std::size_t column;
  std::string_view literal;

  constexpr std::size_t last_column() const { return column + literal.size() - 1; }
  bool Holds(LineText line) const { return literal.empty() || line.HasAt(column, literal); }
  // Whether the trigger may hold on the line that `shift` characters put in
  // front of `line` make: the line reaches the literal's last column there
  // and its first character is in place. (The literal holds no character
  // of the prefix.) Two compares and no branch, for a guard that leaves the
  // rest to Holds. REQUIRES: column - shift <= line.size() + kLineChunk - 1,
  // as the character is read whatever the line's length.
  bool MayHoldShifted(LineText line, std::size_t shift) const {
    const unsigned reaches = line.size() >= last_column() - shift;
    const unsigned first = static_cast<unsigned char>(line.data()[column - shift - 1]) ==
                           static_cast<unsigned char>(literal[0]);
    return (reaches & first) != 0;
  }
};

// What a rewrite may reach beyond the line itself.
struct RuleContext {
  TableLayer& tables;
  DecimalSeparator sep;
};

// Called only when the step's trigger holds on `in`. Writes the new line
// into `out` (an empty writer whose room is not `in`'s) and returns true,
// or returns false and the working line stays as it is.
using Rewrite = bool (*)(LineText in, LineWriter& out, const RuleContext& context);

struct Rule {
  int step;
  Trigger trigger;
  Rewrite rewrite;
};

}  // namespace kestrel
