#include "freeform/line_forms.h"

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

}  // namespace

std::string_view Indent(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && dbase::IsBlank(text[n])) ++n;
  return text.substr(0, n);
}

std::size_t CommentAt(std::string_view text, bool continuing) {
  const dbase::SourceLine line = dbase::SplitLine(text, continuing);
  if (line.comment.empty()) return std::string_view::npos;
  return static_cast<std::size_t>(line.comment.data() - text.data());
}

void AppendKept(std::string& out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) {
    AppendQuoteRule(out, text);
    return;
  }
  const std::string_view code = TrimRight(text.substr(0, comment_at));
  if (dbase::Trim(code).empty()) {
    out.append(Indent(text));
  } else {
    AppendQuoteRule(out, code);
    out += ' ';
  }
  AppendComment(out, CommentOf(text, comment_at));
}

void AppendCommentLine(std::string& out, std::string_view text) {
  out.append(Indent(text));
  AppendComment(out, dbase::Trim(text));
}

void AppendTextLine(std::string& out, std::string_view text) { AppendComment(out, text); }

void AppendTrailingComment(std::string& out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) return;
  out += ' ';
  AppendComment(out, CommentOf(text, comment_at));
}

void AppendContinuedLine(std::string& out, std::string_view text, std::size_t comment_at) {
  if (comment_at == std::string_view::npos) return;
  out.append(Indent(text));
  AppendComment(out, CommentOf(text, comment_at));
}

}  // namespace kestrel::freeform
