// The rules that need neither coordinates nor a table: comment, SELECT,
// CLEAR, READ and the quote rule. Each tests `in` and, when it applies,
// writes the whole new line into `out`, an empty writer whose room is not
// `in`'s, and returns true; otherwise it writes nothing.
#pragma once

#include "translate/line.h"

namespace kestrel {

bool CommentRule(LineText in, LineWriter& out);  // column 1 is "*"
bool SelectRule(LineText in, LineWriter& out);   // columns 1-6 are "SELECT"
bool ClearRule(LineText in, LineWriter& out);    // columns 1-5 are "CLEAR"
bool ReadRule(LineText in, LineWriter& out);     // columns 1-4 are "READ"
// Every line: " becomes '. It always applies.
inline void QuoteRule(LineText in, LineWriter& out) { out.PutQuotedFrom(in, 1); }

}  // namespace kestrel
