// The USE and GET rules, which reach the table layer: USE opens the named
// table and becomes a Use call; GET becomes a SayGet call that carries the
// field's type token, length and decimals from the open table.
#pragma once

#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel {

// Each writes the new line into `out` (an empty writer, not in `in`'s room)
// when it applies. USE reads the line as the earlier rules leave it; GET
// reads it as the quote rule leaves it, whether `in` has been through that
// rule or not.
bool UseRule(LineText in, LineWriter& out, TableLayer& tables);  // columns 1-3 "USE"
bool GetRule(LineText in, LineWriter& out, TableLayer& tables,
             DecimalSeparator sep);  // columns 9-11 "GET"

// The two-character type token of field n of the open table.
std::string_view FieldTypeCode(TableLayer& tables, uint8_t n, char (&storage)[2]);

}  // namespace kestrel
