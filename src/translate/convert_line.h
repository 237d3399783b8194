// The line translator: one input line in, one output line out, through a
// fixed pipeline of nine rules. Only two things outlive a line: the table the
// last USE line opened (held by the table layer) and the decimal separator.
#pragma once

#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel {

class LineTranslator {
 public:
  LineTranslator(TableLayer& tables, DecimalSeparator sep) : tables_(tables), sep_(sep) {}

  Line ConvertLine(const Line& line);

 private:
  TableLayer& tables_;
  DecimalSeparator sep_;
};

}  // namespace kestrel
