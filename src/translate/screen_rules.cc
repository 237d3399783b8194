#include "translate/screen_rules.h"

#include <string_view>

namespace kestrel {

bool RewriteBox(LineText line, LineWriter& result, const RuleContext& context) {
  if (line.size() < kFrameColumn) return false;
  const std::string_view style = FrameStyle(line.At(kFrameColumn));
  if (style.empty()) return false;
  LineWriter out = result;  // in registers while the line is built
  out.Put("Box(");
  PutScreenCoord(out, line, kColumnField, context.sep);
  out.Put(", ");
  PutScreenCoord(out, line, kRowField, context.sep);
  out.Put(", ");
  PutScreenCoord(out, line, kRightField, context.sep);
  out.Put(", ");
  PutScreenCoord(out, line, kBottomField, context.sep);
  out.Put(style).Put("''").Put(");");
  result = out;
  return true;
}

bool RewriteSay(LineText line, LineWriter& result, const RuleContext& context) {
  LineWriter out = result;  // in registers while the line is built
  out.Put("AT(");
  PutScreenCoord(out, line, kColumnField, context.sep);
  out.Put(", ");
  PutScreenCoord(out, line, kRowField, context.sep);
  // Column 12, the blank after the keyword, is dropped whatever it holds.
  out.Put(", ").PutFrom(line, kSayTextColumn).Put(");");
  result = out;
  return true;
}

}  // namespace kestrel
