#include "dbase/statements.h"

namespace kestrel::dbase {

std::vector<DbaseStatement> DbaseStatementReader::Line(int number, std::string_view text) {
  if (in_text_) return TextLine(number, text);
  const bool continuing = open();
  SourceLine line = SplitLine(text, continuing);
  if (HasSoftBreaks(line.code)) {
    const bool soft_end = EndsInSoftReturn(line.code);
    blanked_ = Blanked(line.code);
    const SourceLine blanked = SplitLine(blanked_, true);
    line.code = blanked.code;
    line.continued |= blanked.continued || soft_end;
  }
  if (!continuing && line.code.empty() && !line.continued) {
    if (reading_ != Reading::kEvery || line.comment.empty()) return {};
    DbaseStatement comment;
    comment.kind = StatementKind::kComment;
    comment.first_line = comment.last_line = number;
    comment.text = std::string(line.comment);
    return {std::move(comment)};
  }
  if (!continuing) pending_first_ = number;
  pending_last_ = number;
  const std::size_t room = kMaxStatement - std::min(kMaxStatement, pending_.size());
  cut_ |= line.code.size() > room;
  pending_.append(line.code.substr(0, room));
  if (line.continued) {
    // The blank that joins the next line is part of the statement too.
    if (pending_.size() < kMaxStatement) {
      pending_ += ' ';
    } else {
      cut_ = true;
    }
    return {};
  }
  return Complete(number);
}

std::vector<DbaseStatement> DbaseStatementReader::TextLine(int number, std::string_view text) {
  const std::string_view lead = Trim(text);
  const std::string_view word = LeadingName(lead);
  const std::string_view after = Trim(lead.substr(word.size()));
  const bool end =
      !word.empty() && IsKeyword(word, "ENDTEXT") && (after.empty() || after.substr(0, 2) == "&&");
  if (end) in_text_ = false;
  if (reading_ != Reading::kEvery) return {};
  DbaseStatement s;
  s.kind = end ? StatementKind::kEndText : StatementKind::kTextLine;
  s.first_line = s.last_line = number;
  s.text = std::string(end ? lead : text);
  return {std::move(s)};
}

std::vector<DbaseStatement> DbaseStatementReader::Finish() {
  if (pending_first_ == 0) return {};
  return Complete(pending_last_);
}

std::optional<DbaseStatement> DbaseStatementReader::Pending() const {
  std::optional<DbaseStatement> s;
  if (open() && !Read(pending_last_, &s.emplace())) s.reset();
  return s;
}

bool DbaseStatementReader::Read(int last_line, DbaseStatement* s) const {
  if (!ReadAnyStatement(pending_, s)) return false;
  s->first_line = pending_first_;
  s->to_printer = to_printer_;
  s->last_line = last_line < pending_first_ ? pending_first_ : last_line;
  if (cut_) {
    s->refusal =
        "longer than the " + std::to_string(kMaxStatement) + " characters a statement is read to";
  }
  return true;
}

namespace {

// Whether `code` may read as a statement of the screen's list, or as TEXT
// or SET DEVICE, which change how the lines after it read: told by its
// first word, so that the screen's reading skips most other lines (STORE,
// DO, CASE, comments) without reading them whole.
bool MayConcernScreen(std::string_view code) {
  code = Trim(code);
  if (code.empty() || code[0] == '@') return true;
  if (!Is(code[0], kNameStartByte)) return false;
  const std::string_view first = LeadingName(code);
  for (std::string_view k :
       {"CLEAR", "CLS", "READ", "USE", "PROCEDURE", "FUNCTION", "SELECT", "TEXT", "SET"}) {
    if (IsKeyword(first, k)) return true;
  }
  return false;
}

}  // namespace

std::vector<DbaseStatement> DbaseStatementReader::Complete(int last_line) {
  std::vector<DbaseStatement> out;
  if (reading_ != Reading::kEvery && !MayConcernScreen(pending_)) {
    pending_.clear();
    pending_first_ = 0;
    cut_ = false;
    in_text_ = false;
    return out;
  }
  // Read where it is handed out: a statement is large, and a move of it
  // costs.
  DbaseStatement& s = out.emplace_back();
  const bool read = Read(last_line, &s);
  pending_.clear();
  pending_first_ = 0;
  cut_ = false;
  if (!read) {
    out.clear();
    return out;
  }
  in_text_ = s.kind == StatementKind::kText;
  if (!s.device.empty()) to_printer_ = s.device == "PRINTER";
  if (reading_ != Reading::kEvery && !IsScreenStatement(s.kind)) out.clear();
  return out;
}

}  // namespace kestrel::dbase
