/*
 * Turns parsed @ and READ statements into call text, collecting beside it the reasons why the line
 * is still left for hand. Coordinates go through Placed and clauses through NotCarriedClauses and
 * NotCarried, which add to the same StatementOutput, so the order of these steps is the order of
 * the reasons. Only SayGetCall and BoxCall can give up the call altogether, and they do so before
 * any other reason is collected.
 */
#include "freeform/screen_calls.h"

#include "dbase/picture.h"
#include "freeform/one_variable_table.h"
#include "freeform/pascal_pieces.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"
#include "translate/table_rules.h"

namespace kestrel::freeform {
namespace {

using dbase::ApplyPicture;
using dbase::Clause;
using dbase::DbaseStatement;
using dbase::PictureOnlyShapes;
using dbase::SayPart;

std::string Args(std::initializer_list<std::string> args) {
  std::string out;
  for (const std::string& a : args) {
    // The first argument must not be empty: the separator is written only once out holds text.
    if (!out.empty()) out += pascal::kArgSeparator;
    out += a;
  }
  return out;
}

std::string CallOf(std::string_view name, std::initializer_list<std::string> args) {
  return std::string(name) + pascal::kOpen + Args(args) + std::string(pascal::kCallEnd);
}

// The coordinate, and the reason when only the run can work it out.
std::string Placed(const std::optional<int>& v, const std::string& written, const char* what,
                   StatementOutput& out) {
  // An unplaced coordinate does not stop the call: its expression goes into the call and the
  // reason is added beside it.
  if (!v)
    out.reasons.push_back("the " + std::string(what) + " " + written +
                          " is worked out at run time");
  return Coordinate(v, written);
}

// The clauses a call does not carry: all of them, but the first PICTURE
// where the call carries that.
std::vector<const Clause*> NotCarriedClauses(const std::vector<Clause>& clauses,
                                             bool picture_carried) {
  std::vector<const Clause*> kept;
  bool first_picture = true;
  for (const Clause& c : clauses) {
    const bool picture = c.keyword == "PICTURE";
    // With PICTURE, RANGE, PICTURE and the picture carried, the RANGE and the second PICTURE are
    // returned, as first_picture stays false once a PICTURE has passed. The pointers go into
    // clauses, which must outlive the result.
    if (!(picture && first_picture && picture_carried)) kept.push_back(&c);
    first_picture &= !picture;
  }
  return kept;
}

// What a SAY shows, as Pascal: a literal (its constant PICTURE applied) or
// the expression. Its other clauses are kept.
std::string Shown(const SayPart& say, std::string_view call, StatementOutput& out) {
  std::optional<std::string> applied;
  // When ApplyPicture gives no result, the literal is shown as it is and its PICTURE is listed
  // with the clauses not carried.
  if (say.text && say.picture) applied = ApplyPicture(*say.text, *say.picture);
  NotCarried(NotCarriedClauses(say.clauses, applied.has_value()), call, out);
  if (applied) return PascalString(*applied);
  return say.text ? PascalString(*say.text) : PascalExpression(say.source);
}

std::string Padded(std::string_view name, std::size_t width) {
  std::string out(name.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

StatementOutput SayCall(const DbaseStatement& s) {
  StatementOutput out;
  const std::string col = Placed(s.col, s.written.col, "column", out);
  const std::string row = Placed(s.row, s.written.row, "row", out);
  const std::string shown = Shown(*s.say, pascal::kAt, out);
  out.call = CallOf(pascal::kAt, {col, row, shown});
  return out;
}

StatementOutput SayGetCall(const DbaseStatement& s, const GetLookup& get) {
  if (!get.target) return ByHand(get.why);
  const GetTarget& target = *get.target;
  StatementOutput out;
  const std::string col = Placed(s.col, s.written.col, "column", out);
  const std::string row = Placed(s.row, s.written.row, "row", out);
  const std::string prompt =
      s.say ? Shown(*s.say, pascal::kSayGet, out) : std::string(pascal::kEmptyString);
  OneVariableTable variable(target);
  // type may be a view of storage, so storage has to last until the call is built.
  char storage[2];
  const std::string_view type = FieldTypeCode(variable, 1, storage);
  // The call has arguments for type, length and decimals but none for a picture, so the PICTURE
  // counts as carried only where PictureOnlyShapes accepts it against those three; otherwise it is
  // kept and reported.
  const bool picture_carried = s.get->picture && PictureOnlyShapes(*s.get->picture, target.type,
                                                                   target.length, target.decimals);
  NotCarried(NotCarriedClauses(s.get->clauses, picture_carried), pascal::kSayGet, out);
  out.call =
      CallOf(pascal::kSayGet, {col, row, prompt, pascal::kFieldPrefix + Padded(target.name, 10),
                               pascal::kFieldPrefix + std::string(type),
                               std::string(IntToText(target.length, 3).view()),
                               std::string(IntToText(target.decimals, 3).view())});
  return out;
}

StatementOutput ReadCall(const DbaseStatement& s) {
  StatementOutput out = Call(std::string(pascal::kReadGetsStatement));
  // The call stands even when clauses follow READ; they are kept beside it and named in one
  // reason.
  NotCarried(NotCarriedClauses(s.other_clauses, false), pascal::kReadGets, out);
  return out;
}

StatementOutput BoxCall(const DbaseStatement& s) {
  using dbase::StatementKind;
  const pascal::FrameStyle* style = nullptr;
  // Shaped as a clause so that NotCarried reports a fill character like any other clause; it has
  // to live until that call, as fill points to it.
  const Clause box_clause{"the frame's fill", "BOX " + PascalString(s.frame)};
  const Clause* fill = nullptr;
  switch (s.kind) {
    case StatementKind::kBox:
      if (!s.frame_literal) return ByHand("the BOX's frame string is not a literal");
      if (s.frame.empty()) return ByHand("the BOX's frame string is empty");
      // The cast keeps characters above 127 from turning negative where char is signed.
      style = pascal::StyleOfFrameChar(static_cast<unsigned char>(s.frame[0]));
      if (style == nullptr)
        return ByHand("the first character of the BOX's frame chooses no Box style");
      // A ninth character fills the box; Box draws the frame alone.
      if (s.frame.size() > 8 && s.frame[8] != ' ') fill = &box_clause;
      break;
    case StatementKind::kFrame:
      // Only the BOX case tests style for null, so StyleOfFrameChar has to know 201, 218 and the
      // blank: style->name is read below.
      style = pascal::StyleOfFrameChar(s.double_line ? 201 : 218);
      break;
    default:  // a clear: a frame of blanks
      style = pascal::StyleOfFrameChar(' ');
      break;
  }
  StatementOutput out;
  // @ r,c clears to the end of its row, CLEAR without TO to the screen's corner.
  const bool row_only = s.kind == StatementKind::kClearRow;
  // The fixed corners count from 0, like s.row: @ 5,10 gives left 11, top 6, right 80 and bottom
  // 6, and @ 5,10 CLEAR the same with bottom 25.
  const std::optional<int> bottom = row_only ? s.row : s.has_corner ? s.bottom : 24;
  const std::optional<int> right = s.has_corner ? s.right : 79;
  const std::string& bottom_written = row_only ? s.written.row : s.written.bottom;
  const std::string left_arg = Placed(s.col, s.written.col, "column", out);
  const std::string top_arg = Placed(s.row, s.written.row, "row", out);
  const std::string right_arg = Placed(right, s.written.right, "right column", out);
  // The bottom of a single row is s.row again, whose reason top_arg has already added; Placed
  // would add a second one.
  const std::string bottom_arg = row_only ? Coordinate(bottom, bottom_written)
                                          : Placed(bottom, bottom_written, "bottom row", out);
  std::vector<const Clause*> not_carried = NotCarriedClauses(s.other_clauses, false);
  if (fill != nullptr) not_carried.insert(not_carried.begin(), fill);
  NotCarried(not_carried, pascal::kBox, out);
  out.call = CallOf(pascal::kBox, {left_arg, top_arg, right_arg, bottom_arg,
                                   std::string(style->name), std::string(pascal::kEmptyString)});
  return out;
}

}  // namespace kestrel::freeform
