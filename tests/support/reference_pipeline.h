// The nine rules as they are stated, one after another on a std::string and
// with no shortcut: the model that the translator's own ways of getting the
// same result are checked against.
#pragma once

#include <string>

#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel::testing {

std::string ReferenceConvert(std::string line, TableLayer& tables, DecimalSeparator sep);

}  // namespace kestrel::testing
