// The rules that need neither coordinates nor a table: comment, SELECT,
// CLEAR, READ and the quote rule. Each tests the working line and, when it
// applies, replaces it whole; each returns whether it applied.
#pragma once

#include "translate/line.h"

namespace kestrel {

bool CommentRule(Line& line);  // column 1 is "*"
bool SelectRule(Line& line);   // columns 1-6 are "SELECT"
bool ClearRule(Line& line);    // columns 1-5 are "CLEAR"
bool ReadRule(Line& line);     // columns 1-4 are "READ"
void QuoteRule(Line& line);    // every line: " becomes '

}  // namespace kestrel
