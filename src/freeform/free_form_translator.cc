#include "freeform/free_form_translator.h"

#include "freeform/pascal_pieces.h"
#include "translate/line.h"

namespace kestrel::freeform {
namespace {

using dbase::StatementKind;

// The blanks and tabs a line begins with: a translated line keeps them.
std::string Indent(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && dbase::IsBlank(text[n])) ++n;
  return std::string(text.substr(0, n));
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && dbase::IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The "&&" comment that ends a line of code, as a Pascal comment; empty
// when it has none.
std::string TrailingComment(std::string_view text, bool continuing) {
  const dbase::SourceLine line = dbase::SplitLine(text, continuing);
  return line.comment.empty() ? std::string() : Comment(line.comment);
}

// A line of a statement kept as written: the quote rule, and its "&&"
// comment made a Pascal comment.
std::string Kept(std::string_view text, bool continuing) {
  const dbase::SourceLine line = dbase::SplitLine(text, continuing);
  if (line.comment.empty()) return QuoteRule(text);
  const std::string_view code =
      TrimRight(text.substr(0, static_cast<std::size_t>(line.comment.data() - text.data())));
  if (dbase::Trim(code).empty()) return FittedLine(Indent(text) + Comment(line.comment), 0);
  return FittedLine(QuoteRule(code) + " " + Comment(line.comment), code.size());
}

// A comment line, or a line of TEXT, TEXT or ENDTEXT, as a Pascal comment.
std::string CommentLine(std::string_view text, bool) {
  return FittedLine(Indent(text) + Comment(dbase::Trim(text)), 0);
}
std::string TextLine(std::string_view text, bool) { return FittedLine(Comment(text), 0); }

// Text set off by a blank on each side, as a comment shows it.
std::string Padded(std::string_view text) {
  std::string out(1, ' ');
  return out.append(text).append(" ");
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : std::string(separator)) + p;
  return out;
}

}  // namespace

void FreeFormTranslator::Line(int number, std::string_view text) {
  text = text.substr(0, kMaxLine);
  ++counts_.lines;
  const std::vector<dbase::DbaseStatement> done = reader_.Line(number, text);
  if (too_long_) {
    PutByHand({number, std::string(text)}, *too_long_);
    if (!done.empty()) too_long_.reset();
    return;
  }
  held_.push_back({number, std::string(text)});
  for (const dbase::DbaseStatement& s : done) Complete(s);
  if (!reader_.open()) {
    PutEach(Kept);  // a blank line, which is no statement
  } else if (reader_.cut()) {
    // What it is is known now: its lines need not wait for its end.
    const std::optional<dbase::DbaseStatement> pending = reader_.Pending();
    too_long_ = pending ? pending->refusal : std::string();
    for (const Held& line : held_) PutByHand(line, *too_long_);
    held_.clear();
  }
}

void FreeFormTranslator::Finish() {
  for (const dbase::DbaseStatement& s : reader_.Finish()) {
    if (!too_long_) Complete(s);
  }
  too_long_.reset();
  PutEach(Kept);
}

std::vector<OutLine> FreeFormTranslator::Take() {
  std::vector<OutLine> out;
  out.swap(ready_);
  return out;
}

void FreeFormTranslator::Complete(const dbase::DbaseStatement& s) {
  switch (s.kind) {
    case StatementKind::kComment:
      ++counts_.comments;
      PutEach(CommentLine);
      return;
    case StatementKind::kText:
      ++counts_.other;
      PutEach(CommentLine);
      return;
    case StatementKind::kEndText:
      PutEach(CommentLine);
      return;
    case StatementKind::kTextLine:
      PutEach(TextLine);
      return;
    default:
      break;
  }
  std::optional<StatementOutput> out = statements_.Translate(s);
  if (out && out->call && !held_.empty() &&
      Indent(held_.front().text).size() + out->call->size() > kMaxLine) {
    *out =
        ByHand("the call is longer than the " + std::to_string(kMaxLine) + " characters of a line");
  }
  if (!out) {
    ++counts_.other;
    PutEach(Kept);
  } else if (!out->call) {
    const std::string why = Joined(out->reasons, "; ");
    for (const Held& line : held_) PutByHand(line, why);
    held_.clear();
  } else {
    ++counts_.translated;
    PutCall(*out);
  }
}

void FreeFormTranslator::PutCall(const StatementOutput& out) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    const std::string_view text = held_[i].text;
    const std::string comment = TrailingComment(text, i > 0);
    if (i > 0) {
      Put(held_[i].number, comment.empty() ? std::string() : FittedLine(Indent(text) + comment, 0));
      continue;
    }
    std::string line = Indent(text) + *out.call;
    const std::size_t code_end = line.size();
    if (!out.not_carried.empty())
      line.append(" ").append(Comment(Padded(Joined(out.not_carried, " "))));
    if (!comment.empty()) line.append(" ").append(comment);
    std::optional<std::string> why;
    if (!out.reasons.empty()) why = Joined(out.reasons, "; ");
    Put(held_[i].number, FittedLine(std::move(line), code_end), std::move(why));
  }
  held_.clear();
}

void FreeFormTranslator::PutByHand(const Held& line, const std::string& why) {
  const std::string_view code = dbase::Trim(line.text);
  if (code.empty()) {
    Put(line.number, {});
    return;
  }
  Put(line.number,
      FittedLine(Indent(line.text) + Comment(Padded("by hand: " + std::string(code))), 0), why);
}

void FreeFormTranslator::PutEach(std::string (*form)(std::string_view text, bool continuing)) {
  for (std::size_t i = 0; i < held_.size(); ++i) Put(held_[i].number, form(held_[i].text, i > 0));
  held_.clear();
}

void FreeFormTranslator::Put(int number, std::string text, std::optional<std::string> for_hand) {
  if (text.size() > kMaxLine) text.resize(kMaxLine);
  if (for_hand) ++counts_.for_hand;
  ready_.push_back({number, std::move(text), std::move(for_hand)});
}

}  // namespace kestrel::freeform
