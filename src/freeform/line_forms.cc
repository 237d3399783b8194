/*
 * Writes each form through a raw pointer: a Put function is given the place to write at and
 * returns the end of what it wrote, so calls chain. The offset that CommentAt finds, or npos for
 * no comment, is handed to the forms that treat a comment apart. The Append functions get their
 * room from FormRoom through AppendPut, which then trims the string to what was written.
 */
#include "freeform/line_forms.h"

#include <cstring>

#include "dbase/source_line.h"
#include "dbase/text_scan.h"
#include "freeform/pascal_pieces.h"

namespace kestrel::freeform {
namespace {

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && dbase::IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view CommentOf(std::string_view text, std::size_t comment_at) {
  return dbase::Trim(text.substr(comment_at));
}

char* PutText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

std::string_view Indent(std::string_view text) {
  return text.substr(0, dbase::LeadingBlanks(text));
}

std::size_t CommentAt(std::string_view text, bool continuing) {
  const dbase::SourceLine line = dbase::SplitLine(text, continuing);
  if (line.comment.empty()) return std::string_view::npos;
  // The subtraction holds only while SplitLine returns its comment as a view into text, not as a
  // copy.
  return static_cast<std::size_t>(line.comment.data() - text.data());
}

char* PutKept(char* out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) return PutQuoteRule(out, text);
  const std::string_view code = TrimRight(text.substr(0, comment_at));
  // With nothing but blanks before the comment, the indent is copied alone; the other branch would
  // trim it away and leave a single blank in its place.
  if (dbase::Trim(code).empty()) {
    out = PutText(out, Indent(text));
  } else {
    out = PutQuoteRule(out, code);
    *out++ = ' ';
  }
  return PutComment(out, CommentOf(text, comment_at));
}

char* PutCommentLine(char* out, std::string_view text) {
  return PutComment(PutText(out, Indent(text)), dbase::Trim(text));
}

char* PutTextLine(char* out, std::string_view text) { return PutComment(out, text); }

// The longest case is comment_at 0: a blank, a brace, the whole text and a brace, which is the
// text.size() + 3 of FormRoom.
char* PutTrailingComment(char* out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) return out;
  *out++ = ' ';
  return PutComment(out, CommentOf(text, comment_at));
}

char* PutContinuedLine(char* out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) return out;
  return PutComment(PutText(out, Indent(text)), CommentOf(text, comment_at));
}

void AppendKept(std::string& out, std::string_view text, std::size_t comment_at) {
  AppendPut(out, FormRoom(text), PutKept, text, comment_at);
}

void AppendTrailingComment(std::string& out, std::string_view text, std::size_t comment_at) {
  AppendPut(out, FormRoom(text), PutTrailingComment, text, comment_at);
}

}  // namespace kestrel::freeform
