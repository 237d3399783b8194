/*
 * Routes each program line to the fast path or to the general reader and writes out what its
 * statement becomes. GeneralLine gathers lines in held_ until reader_ reports that a statement has
 * ended; Complete then chooses the form, one output line is put for each held line, and held_ is
 * emptied. That emptying is what ties lines to their statement, so a new branch in Complete has to
 * do it too. The counts and the sink are shared with the fast path. Finish must follow the last
 * Line, or lines still held are never written.
 */
#include "freeform/free_form_translator.h"

#include "freeform/line_forms.h"
#include "freeform/pascal_pieces.h"
#include "translate/line.h"

namespace kestrel::freeform {
namespace {

using dbase::StatementKind;

// The forms of a held line, as PutEach takes them.
char* Kept(char* out, std::string_view text, bool continuing) {
  return PutKept(out, text, CommentAt(text, continuing));
}
// The unnamed flag only makes the signature fit the pointer PutEach takes: this form and the next
// treat a first line and a continued one alike.
char* CommentLine(char* out, std::string_view text, bool) { return PutCommentLine(out, text); }
char* TextLine(char* out, std::string_view text, bool) { return PutTextLine(out, text); }

// The separator goes in only once there is some text, so "a" and "b" with "; " give "a; b", while
// an empty first part leaves no separator at the front.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out.append(separator);
    out.append(p);
  }
  return out;
}

}  // namespace

void FreeFormTranslator::Line(int number, std::string_view text) {
  text = text.substr(0, kMaxLine);
  ++counts_.lines;
  // The fast path reads only where the general reader holds nothing.
  if (paths_ == Paths::kFast && !reader_.open() && !reader_.in_text() && !too_long_) {
    if (fast_.Line(number, text, sink_)) return;
    // The lines held already include the current one, so this replay gives the reader all of them
    // in order, and the return below keeps the current line from being read twice. Drop waits
    // until after the loop because held() is a view of the fast path's own storage.
    for (const FastPath::HeldLine& line : fast_.held()) GeneralLine(line.number, line.text);
    fast_.Drop();
    return;
  }
  GeneralLine(number, text);
}

void FreeFormTranslator::GeneralLine(int number, std::string_view text) {
  const std::vector<dbase::DbaseStatement> done = reader_.Line(number, text);
  // The earlier lines of this statement are already out, so this one is written at once and never
  // joins held_. The reset comes after PutByHand, which takes the reason by reference.
  if (too_long_) {
    PutByHand({number, std::string(text)}, *too_long_);
    if (!done.empty()) too_long_.reset();
    return;
  }
  held_.push_back({number, std::string(text)});
  // The first Complete writes and empties held_; if one line ends several statements, the later
  // ones find nothing left to write.
  for (const dbase::DbaseStatement& s : done) Complete(s);
  if (!reader_.open()) {
    PutEach(Kept);  // a blank line, which is no statement
  } else if (reader_.cut()) {
    // What it is is known now: its lines need not wait for its end.
    const std::optional<dbase::DbaseStatement> pending = reader_.Pending();
    // An empty reason still leaves too_long_ set, and it is being set, not its text, that sends
    // the following lines for hand.
    too_long_ = pending ? pending->refusal : std::string();
    for (const Held& line : held_) PutByHand(line, *too_long_);
    held_.clear();
  }
}

void FreeFormTranslator::Finish() {
  // A statement the fast path holds at the end is read whole.
  for (const FastPath::HeldLine& line : fast_.held()) GeneralLine(line.number, line.text);
  fast_.Drop();
  for (const dbase::DbaseStatement& s : reader_.Finish()) {
    // A statement that was cut has had its lines written as they came, so completing it here would
    // only translate and count it without lines.
    if (!too_long_) Complete(s);
  }
  too_long_.reset();
  PutEach(Kept);
}

std::vector<OutLine> FreeFormTranslator::Take() {
  std::vector<OutLine> out;
  out.swap(collected_.lines);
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
  // Only the indent and the call are measured, since Put can shorten the comments after them but
  // must not cut the call. Were kMaxLine 100, an indent of 4 and a call of 97 would make 101 and
  // go for hand; a call of 96 would stay.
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
    const std::size_t comment_at = CommentAt(text, i > 0);
    line_.clear();
    if (i > 0) {
      AppendPut(line_, FormRoom(text), PutContinuedLine, text, comment_at);
      Put(held_[i], line_);
      continue;
    }
    line_.append(Indent(text)).append(*out.call);
    // Marks where the call ends, before any comment is added: an indent of 2 and a call of 30 give
    // 32, and fitting takes from what lies beyond.
    const std::size_t code_end = line_.size();
    if (!out.not_carried.empty()) {
      line_ += ' ';
      std::string kept(1, ' ');
      kept.append(Joined(out.not_carried, " ")) += ' ';
      AppendComment(line_, kept);
    }
    AppendTrailingComment(line_, text, comment_at);
    if (out.reasons.empty()) {
      Put(held_[i], line_, nullptr, code_end);
    } else {
      const std::string why = Joined(out.reasons, "; ");
      Put(held_[i], line_, &why, code_end);
    }
  }
  held_.clear();
}

void FreeFormTranslator::PutByHand(const Held& line, const std::string& why) {
  const std::string_view code = dbase::Trim(line.text);
  line_.clear();
  // A blank line among those left for hand goes out without the reason, so it is not counted in
  // for_hand.
  if (code.empty()) {
    Put(line, line_);
    return;
  }
  line_.append(Indent(line.text));
  std::string shown = " by hand: ";
  shown.append(code) += ' ';
  AppendComment(line_, shown);
  Put(line, line_, &why);
}

void FreeFormTranslator::PutEach(char* (*form)(char* out, std::string_view text, bool continuing)) {
  for (std::size_t i = 0; i < held_.size(); ++i) {
    line_.clear();
    const std::string_view text = held_[i].text;
    AppendPut(line_, FormRoom(text), form, text, i > 0);
    // A line kept as written is code up to its "&&" comment; the other
    // forms are comments whole.
    const std::size_t comment_at = CommentAt(text, i > 0);
    const std::size_t code_end = form != Kept                           ? 0
                                 : comment_at == std::string_view::npos ? line_.size()
                                                                        : comment_at;
    Put(held_[i], line_, nullptr, code_end);
  }
  held_.clear();
}

void FreeFormTranslator::Put(const Held& line, const std::string& text, const std::string* for_hand,
                             std::size_t code_end) {
  // This counts lines, not statements: one left for hand over three lines that are not blank adds
  // three.
  if (for_hand != nullptr) ++counts_.for_hand;
  if (text.size() <= kMaxLine) {
    sink_.Put(line.number, line.text, text, for_hand);
    return;
  }
  const std::string fitted = FittedLine(text, code_end);
  sink_.Put(line.number, line.text, fitted, for_hand);
}

}  // namespace kestrel::freeform
