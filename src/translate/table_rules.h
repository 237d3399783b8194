// The USE and GET rules, which reach the table layer: USE opens the named
// table and becomes a Use call; GET becomes a SayGet call that carries the
// field's type token, length and decimals from the open table.
#pragma once

#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/table_layer.h"

namespace kestrel {

// Each writes the new line into `out` (never `in`) when it applies.
bool UseRule(const Line& in, Line& out, TableLayer& tables);  // columns 1-3 "USE"
bool GetRule(const Line& in, Line& out, TableLayer& tables,
             DecimalSeparator sep);  // columns 9-11 "GET"

// The two-character type token of field n of the open table.
std::string_view FieldTypeCode(TableLayer& tables, uint8_t n, char (&storage)[2]);

}  // namespace kestrel
