/*
 * Turns an @ line into one Pascal call, reading fixed columns and adding the pieces left to right
 * through a local copy of the writer. Both rewrites count on their trigger having matched and on
 * the quote step having run, so text is copied as it stands.
 */
#include "translate/screen_rules.h"

#include <string_view>

namespace kestrel {

bool RewriteBox(LineText line, LineWriter& result, const RuleContext& context) {
  // The trigger only proves that the line reaches column 17, and At must not be asked for a column
  // past the end.
  if (line.size() < kFrameColumn) return false;
  const pascal::FrameStyle* style = pascal::StyleOfFrameChar(line.At(kFrameColumn));
  // Nothing is written yet, so the working line stays as it is.
  if (style == nullptr) return false;
  constexpr const pascal::BoxArgs& args = pascal::kBoxArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.left, args.top, args.right, args.bottom,
                                                    args.style, args.empty}),
                "RewriteBox writes Box's arguments in their order");
  LineWriter out = result;  // in registers while the line is built
  out.Put(pascal::kBox).Put(pascal::kOpen);
  PutScreenCoord(out, line, kColumnField, context.sep);
  out.Put(pascal::kArgSeparator);
  PutScreenCoord(out, line, kRowField, context.sep);
  out.Put(pascal::kArgSeparator);
  // The line holds bottom before right, so the later field is read first.
  PutScreenCoord(out, line, kRightField, context.sep);
  out.Put(pascal::kArgSeparator);
  PutScreenCoord(out, line, kBottomField, context.sep);
  out.Put(pascal::kArgSeparator).Put(style->name).Put(pascal::kArgSeparator);
  out.Put(pascal::kEmptyString).Put(pascal::kCallEnd);
  result = out;
  return true;
}

// For example, @ 04,09 SAY 'Hi' becomes AT(10,  5, 'Hi'); with the one-digit row padded to two
// characters.
bool RewriteSay(LineText line, LineWriter& result, const RuleContext& context) {
  constexpr const pascal::AtArgs& args = pascal::kAtArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.col, args.row, args.text}),
                "RewriteSay writes AT's arguments in their order");
  LineWriter out = result;  // in registers while the line is built
  out.Put(pascal::kAt).Put(pascal::kOpen);
  PutScreenCoord(out, line, kColumnField, context.sep);
  out.Put(pascal::kArgSeparator);
  PutScreenCoord(out, line, kRowField, context.sep);
  // Column 12, the blank after the keyword, is dropped whatever it holds.
  out.Put(pascal::kArgSeparator).PutFrom(line, kSayTextColumn).Put(pascal::kCallEnd);
  // The bytes are already in the shared buffer; this hands the caller their end.
  result = out;
  return true;
}

}  // namespace kestrel
