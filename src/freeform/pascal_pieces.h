// The pieces of Pascal the free-form translation writes around a call:
// strings, expressions whose dBASE strings are made Pascal's, comments that
// nothing can end early, and coordinates counted from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::freeform {

// The quote rule of the fixed-column translation: each " becomes '.
std::string QuoteRule(std::string_view text);

// Characters as a Pascal string: in apostrophes, an apostrophe doubled.
std::string PascalString(std::string_view chars);

// A dBASE expression with each of its strings ("..", '..', [..]) made a
// Pascal string; the rest as written.
std::string PascalExpression(std::string_view expression);

// `text` between "{" and "}": the quote rule applied and any "}", which
// would end the comment early, made ")".
std::string Comment(std::string_view text);

// `line` within the kMaxLine characters a line holds. After its code (up
// to `code_end`) stand only comments made by Comment() and blanks; where
// the line is longer, those give way first, and a comment cut short ends
// in "...}", so that a comment is never left open. Code longer than a
// line is cut, as every line is.
std::string FittedLine(std::string line, std::size_t code_end);

// A coordinate of a call, from dBASE's counted from 0: a placed one in two
// characters, as the fixed-column translation writes it, else its
// expression in brackets plus 1.
std::string Coordinate(const std::optional<int>& placed, std::string_view written);

}  // namespace kestrel::freeform
