// The USE and GET steps, which reach the table layer: USE opens the named
// table and becomes a Use call; GET becomes a SayGet call that carries the
// field's type token, length and decimals from the open table.
#pragma once

#include <cstdint>
#include <string_view>

#include "translate/rule.h"

namespace kestrel {

// The table name of a USE line starts after the blank that follows the
// keyword; the field name of a GET line after the blank that follows it.
inline constexpr std::size_t kUseNameColumn = 5;
inline constexpr std::size_t kGetFieldColumn = 13;

bool RewriteUse(LineText in, LineWriter& out, const RuleContext& context);
bool RewriteGet(LineText in, LineWriter& out, const RuleContext& context);

// The two-character type token of field n of the open table.
std::string_view FieldTypeCode(TableLayer& tables, uint8_t n, char (&storage)[2]);

}  // namespace kestrel
