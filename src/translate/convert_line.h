// The line translator: one input line in, one output line out, through a
// fixed pipeline of nine rules. Only two things outlive a line: the table the
// last USE line opened (held by the table layer) and the decimal separator.
#pragma once

#include "translate/direct_rewrite.h"
#include "translate/final_step.h"
#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel {

class LineTranslator {
 public:
  LineTranslator(TableLayer& tables, DecimalSeparator sep) : tables_(tables), sep_(sep) {}

  Line ConvertLine(const Line& line);
  // The same, written straight into `room` (kLineRoom bytes, not overlapping
  // `line`'s buffer); returns the length of the output line. Inline, for the
  // line loop: most lines take the direct way.
  std::size_t ConvertInto(LineText line, char* room) {
    const std::size_t n = direct::ConvertDirect(line, room);
    return n != direct::kNotDirect ? n : ConvertByRules(line, room);
  }
  // The same, and the step that gave the line its final form (noted afresh
  // for each line), for a caller that counts lines by it; the way without
  // it notes nothing.
  std::size_t ConvertInto(LineText line, char* room, FinalStep& step) {
    step = FinalStep{};
    const std::size_t n = direct::ConvertDirect(line, room, step);
    return n != direct::kNotDirect ? n : ConvertByRules(line, room, step);
  }
  // The nine steps of rule_order.h one after another: the definition that
  // the direct way must agree with, and the way of every other line.
  std::size_t ConvertByRules(LineText line, char* room);
  // The same, noting the step from the start.
  std::size_t ConvertByRules(LineText line, char* room, FinalStep& step);

 private:
  TableLayer& tables_;
  DecimalSeparator sep_;
};

}  // namespace kestrel
