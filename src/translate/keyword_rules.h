// The rules that need neither coordinates nor a table: comment, SELECT,
// CLEAR, READ and the quote rule. Each tests `in` and, when it applies,
// writes the whole new line into `out` (never the same line as `in`) and
// returns true; otherwise it leaves `out` alone.
#pragma once

#include "translate/line.h"

namespace kestrel {

bool CommentRule(const Line& in, Line& out);  // column 1 is "*"
bool SelectRule(const Line& in, Line& out);   // columns 1-6 are "SELECT"
bool ClearRule(const Line& in, Line& out);    // columns 1-5 are "CLEAR"
bool ReadRule(const Line& in, Line& out);     // columns 1-4 are "READ"
// Every line: " becomes '. It always applies, and `out` may be `in`.
void QuoteRule(const Line& in, Line& out);

}  // namespace kestrel
