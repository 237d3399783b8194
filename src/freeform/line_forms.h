// The forms a program line takes in the output, whichever way its
// statement was read: kept as written (the quote rule, its "&&" comment a
// Pascal comment), a comment line, a line of a TEXT block, and the lines
// around a call. Each is written at a place in the line being built and
// needs at most kFormRoom(text) bytes there; the Append forms add it to a
// string.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::freeform {

inline constexpr std::size_t FormRoom(std::string_view text) { return text.size() + 3; }

// The blanks and tabs a line begins with: a translated line keeps them.
std::string_view Indent(std::string_view text);

// Where the "&&" comment of `text` begins (SplitLine's, `continuing` as
// there); npos when it has none.
std::size_t CommentAt(std::string_view text, bool continuing);

// A line of a statement kept as written; `comment_at` as CommentAt gives it.
char* PutKept(char* out, std::string_view text, std::size_t comment_at);
// A comment line, or the TEXT and ENDTEXT lines: indented, the rest a comment.
char* PutCommentLine(char* out, std::string_view text);
// A line between TEXT and ENDTEXT: the whole line a comment.
char* PutTextLine(char* out, std::string_view text);
// " {...}": the "&&" comment at `comment_at` after a call; nothing for none.
char* PutTrailingComment(char* out, std::string_view text, std::size_t comment_at);
// A line after the first of a statement that became a call: its "&&"
// comment alone, indented; nothing when it has none.
char* PutContinuedLine(char* out, std::string_view text, std::size_t comment_at);

void AppendKept(std::string& out, std::string_view text, std::size_t comment_at);
void AppendTrailingComment(std::string& out, std::string_view text, std::size_t comment_at);

}  // namespace kestrel::freeform
