// One step of ConvertLine: a trigger, the fixed range of columns that must
// hold a literal, and the rewrite that then replaces the working line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // The literal as the word a load of its columns gives, and the mask of
  // the bytes it covers: Holds is one compare, with no branch of its own.
  uint64_t word = 0;
  uint64_t mask = 0;

  constexpr Trigger(std::size_t col, std::string_view lit) : column(col), literal(lit) {
    // Not a constant expression, so a trigger that breaks this does not build.
    if (col == 0 || lit.size() > 8 || col + 7 > kLineReadable) throw "a trigger is one word";
    for (std::size_t i = 0; i < lit.size(); ++i) {
      const std::size_t shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
      word |= uint64_t{static_cast<unsigned char>(lit[i])} << shift;
      mask |= uint64_t{0xFF} << shift;
    }
  }

  constexpr std::size_t last_column() const { return column + literal.size() - 1; }
  // The word is read whatever the line's length (LineText's readable bytes).
  bool Holds(LineText line) const {
    uint64_t at;
    std::memcpy(&at, line.data() + column - 1, 8);
    return static_cast<bool>(static_cast<unsigned>(line.size() >= last_column()) &
                             static_cast<unsigned>((at & mask) == word));
  }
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
// into `out` (an empty writer whose buffer is not `in`'s) and returns true,
// or returns false and the working line stays as it is.
using Rewrite = bool (*)(LineText in, LineWriter& out, const RuleContext& context);

struct Rule {
  int step;
  Trigger trigger;
  Rewrite rewrite;
};

}  // namespace kestrel
