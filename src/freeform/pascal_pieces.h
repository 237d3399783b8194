// The pieces of Pascal the free-form translation writes around a call:
// strings, expressions whose dBASE strings are made Pascal's, comments that
// nothing can end early, and coordinates counted from 1. Each piece is
// written at a place in a line being built (Put..., which returns the end
// of what it wrote; the room it needs is given with it), appended to a
// string, or given as a text of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::freeform {

// The quote rule of the fixed-column translation: each " becomes '. Needs
// text.size() bytes.
char* PutQuoteRule(char* out, std::string_view text);
void AppendQuoteRule(std::string& out, std::string_view text);
std::string QuoteRule(std::string_view text);

// Characters as a Pascal string: in apostrophes, an apostrophe doubled.
// PutPascalChars writes what stands between the apostrophes, in at most
// twice chars.size() bytes.
char* PutPascalChars(char* out, std::string_view chars);
void AppendPascalChars(std::string& out, std::string_view chars);
void AppendPascalString(std::string& out, std::string_view chars);
std::string PascalString(std::string_view chars);

// A dBASE expression with each of its strings ("..", '..', [..]) made a
// Pascal string; the rest as written. At most twice expression.size() bytes.
char* PutPascalExpression(char* out, std::string_view expression);
void AppendPascalExpression(std::string& out, std::string_view expression);
std::string PascalExpression(std::string_view expression);

// `text` between "{" and "}": the quote rule applied and any "}", which
// would end the comment early, made ")". text.size() + 2 bytes.
char* PutComment(char* out, std::string_view text);
void AppendComment(std::string& out, std::string_view text);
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
void AppendCoordinate(std::string& out, const std::optional<int>& placed, std::string_view written);
std::string Coordinate(const std::optional<int>& placed, std::string_view written);

// Appends what put(place, args...) writes, given room for `room` bytes.
template <class Put, class... Args>
void AppendPut(std::string& out, std::size_t room, Put put, Args... args) {
  const std::size_t from = out.size();
  out.resize(from + room);
  out.resize(static_cast<std::size_t>(put(out.data() + from, args...) - out.data()));
}

}  // namespace kestrel::freeform
