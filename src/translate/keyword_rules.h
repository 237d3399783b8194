// The steps that need neither coordinates nor a table: comment, SELECT,
// CLEAR, READ and the quote rule. Each is a Rewrite (rule.h), called once
// its trigger holds.
#pragma once

#include <string_view>

#include "translate/rule.h"

namespace kestrel {

// SELECT's argument starts after the blank that follows the keyword.
inline constexpr std::size_t kSelectArgumentColumn = 8;

// A comment line is put between braces; the steps after it see its text one
// column further to the right.
bool RewriteComment(LineText in, LineWriter& out, const RuleContext& context);
bool RewriteSelect(LineText in, LineWriter& out, const RuleContext& context);
bool RewriteClear(LineText in, LineWriter& out, const RuleContext& context);
bool RewriteRead(LineText in, LineWriter& out, const RuleContext& context);
// Every line: each " becomes '.
bool RewriteQuotes(LineText in, LineWriter& out, const RuleContext& context);

}  // namespace kestrel
