// The forms a program line takes in the output, whichever way its
// statement was read: kept as written (the quote rule, its "&&" comment a
// Pascal comment), a comment line, a line of a TEXT block, and the line a
// call stands on. Each is appended to the line being built.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::freeform {

// The blanks and tabs a line begins with: a translated line keeps them.
std::string_view Indent(std::string_view text);

// Where the "&&" comment of `text` begins (SplitLine's, `continuing` as
// there); npos when it has none.
std::size_t CommentAt(std::string_view text, bool continuing);

// A line of a statement kept as written; `comment_at` as CommentAt gives it.
void AppendKept(std::string& out, std::string_view text, std::size_t comment_at);
// A comment line, or the TEXT and ENDTEXT lines: indented, the rest a comment.
void AppendCommentLine(std::string& out, std::string_view text);
// A line between TEXT and ENDTEXT: the whole line a comment.
void AppendTextLine(std::string& out, std::string_view text);
// " {...}": the "&&" comment at `comment_at` after a call; nothing for none.
void AppendTrailingComment(std::string& out, std::string_view text, std::size_t comment_at);
// A line after the first of a statement that became a call: its "&&"
// comment alone, indented; empty when it has none.
void AppendContinuedLine(std::string& out, std::string_view text, std::size_t comment_at);

}  // namespace kestrel::freeform
