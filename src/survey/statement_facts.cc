/*
 * Sorts a program's statements into counts and names while its lines go by. StatementWatch hands
 * each line it cannot settle at once to the dBASE reader, keeps two marks for it in open_, and
 * lets Take judge a statement when the reader gives it back, which may be several lines later.
 * Lines must come in order and Finish after the last, or a statement still open is never counted.
 * The free functions cut out words and bring file names to one upper-case form.
 */
#include "survey/statement_facts.h"

#include <algorithm>

#include "dbase/text_scan.h"
#include "platform/ascii_case.h"

namespace kestrel::survey {
namespace {

using dbase::StatementKind;

// Keeps the order of first meeting; an empty name is dropped.
void Once(std::vector<std::string>& names, std::string name) {
  if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(std::move(name));
}

}  // namespace

// The words are views into `code` and hold only as long as its text does.
std::vector<std::string_view> CodeWords(std::string_view code, std::size_t most) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < most) {
    while (at < code.size() && (code[at] == ' ' || code[at] == '\t')) ++at;
    if (at == code.size()) break;
    std::size_t end = at;
    while (end < code.size() && code[end] != ' ' && code[end] != '\t') ++end;
    words.push_back(code.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string FormatNamed(const std::vector<std::string_view>& w) {
  if (w.size() < 4 || !dbase::IsKeyword(w[0], "SET") || !dbase::IsKeyword(w[1], "FORMAT") ||
      !dbase::IsKeyword(w[2], "TO")) {
    return {};
  }
  std::string_view name = w[3];
  const std::size_t folder = name.find_last_of("\\/:");
  // The dot is sought after the folder, so that ..\LIB\ORD.FMT gives ..\LIB\ORD and is not cut at
  // its first period.
  const std::size_t dot = name.find('.', folder == std::string_view::npos ? 0 : folder + 1);
  return AsciiUpper(name.substr(0, dot));
}

std::string FormatPlace(std::string_view folder, std::string_view named) {
  if (named.empty() || named[0] == '\\' || named[0] == '/' ||
      (named.size() >= 2 && named[1] == ':')) {
    return "//" + ProgramStem(named);
  }
  std::vector<std::string> parts;
  // With folder APP/SUB and name ..\LIB\ORD the parts run APP, SUB, then .. takes SUB away, and
  // the place is APP/LIB/ORD.
  const std::string all = AsciiUpper(std::string(folder) + "/" + std::string(named));
  std::size_t at = 0;
  while (at <= all.size()) {
    std::size_t end = all.find_first_of("\\/", at);
    if (end == std::string::npos) end = all.size();
    const std::string part = all.substr(at, end - at);
    // A .. with no folder left to take away is kept, so a place above the surveyed folder starts
    // with .. and cannot pass for one inside it.
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string place;
  for (const std::string& part : parts) place += (place.empty() ? "" : "/") + part;
  return place;
}

std::string ProgramStem(std::string_view word) {
  const std::size_t folder = word.find_last_of("\\/:");
  if (folder != std::string_view::npos) word.remove_prefix(folder + 1);
  const std::size_t dot = word.find('.');
  return AsciiUpper(word.substr(0, dot));
}

bool HasCall(StatementKind kind) {
  switch (kind) {
    case StatementKind::kSay:
    case StatementKind::kGet:
    case StatementKind::kBox:
    case StatementKind::kFrame:
    case StatementKind::kClearArea:
    case StatementKind::kClearRow:
    case StatementKind::kOtherAt:
    case StatementKind::kClearScreen:
    case StatementKind::kRead:
    case StatementKind::kUse:
    case StatementKind::kSelect:
      return true;
    default:
      return false;
  }
}

void StatementWatch::Line(int64_t number, std::string_view text, LineFate fate, bool reached) {
  // A line a statement's step rewrote, standing alone, is that statement
  // made its call: counted so without reading it again (most lines of a
  // program in the fixed columns are). One that may go on (";") or stands
  // in a TEXT block is read.
  if (fate != LineFate::kAsWritten && open_.empty() && !reader_.in_text() &&
      text.find(';') == std::string_view::npos) {
    if (fate == LineFate::kRewritten) ++facts_.counts.with_call;
    return;
  }
  const bool translated = fate != LineFate::kAsWritten;
  if (open_.empty()) first_ = number;
  // The value 1 marks a translated line, 2 a reached one. The place in open_ is the line's number
  // less first_, so numbers must run without gaps while a statement is open.
  open_.push_back(static_cast<unsigned char>((translated ? 1 : 0) | (reached ? 2 : 0)));
  for (const dbase::DbaseStatement& s : reader_.Line(static_cast<int>(number), text)) Take(s);
  if (!reader_.open()) open_.clear();
}

void StatementWatch::Finish() {
  for (const dbase::DbaseStatement& s : reader_.Finish()) Take(s);
  open_.clear();
}

// One translated line makes the whole statement translated, but one line past the stop makes it
// not reached. Lines outside open_ have no say; one before first_ turns into a huge index and is
// passed over too.
void StatementWatch::Take(const dbase::DbaseStatement& s) {
  bool translated = false, reached = true;
  for (int64_t n = s.first_line; n <= s.last_line; ++n) {
    const std::size_t at = static_cast<std::size_t>(n - first_);
    if (at >= open_.size()) continue;
    translated = translated || (open_[at] & 1) != 0;
    reached = reached && (open_[at] & 2) != 0;
  }
  if (!reached && s.is_at()) ++facts_.screens_not_reached;
  // A refused statement counts under with_call whatever its kind, so that left never exceeds
  // with_call.
  if (HasCall(s.kind) || !s.refusal.empty()) {
    ++facts_.counts.with_call;
    if (!translated || !s.refusal.empty()) ++facts_.counts.left;
  } else if (s.kind != StatementKind::kComment && s.kind != StatementKind::kTextLine &&
             s.kind != StatementKind::kEndText) {
    ++facts_.counts.other;
  }
  if (s.kind == StatementKind::kProcedure) Once(facts_.procedures, AsciiUpper(s.name));
  if (s.kind != StatementKind::kOther) return;
  // Four words are enough: the longest form read here is SET FORMAT TO and a name.
  const std::vector<std::string_view> w = CodeWords(s.text, 4);
  // The stem must start as a name does: DO &prog and DO (prog) name a
  // program only the run knows; a folder before it (..\LIB\UP) is no part
  // of it.
  if (w.size() >= 2 && dbase::IsKeyword(w[0], "DO") && !dbase::IsKeyword(w[1], "WHILE") &&
      !dbase::IsKeyword(w[1], "CASE")) {
    std::string stem = ProgramStem(w[1]);
    if (!dbase::LeadingName(stem).empty()) Once(facts_.calls, std::move(stem));
  } else if (w.size() >= 2 && dbase::IsKeyword(w[0], "SET")) {
    if (std::string format = FormatNamed(w); !format.empty()) {
      Once(facts_.formats, std::move(format));
    } else if (dbase::IsKeyword(w[1], "PATH") || dbase::IsKeyword(w[1], "DEFAULT")) {
      facts_.path_lines.push_back({s.first_line, std::string(dbase::Trim(s.text))});
    }
  }
}

}  // namespace kestrel::survey
