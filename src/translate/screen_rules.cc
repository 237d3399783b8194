#include "translate/screen_rules.h"

#include <string_view>

namespace kestrel {

bool BoxRule(LineText line, LineWriter& result, DecimalSeparator sep) {
  if (!line.HasAt(15, "BOX") || line.size() < 20) return false;
  LineWriter out = result;  // in registers while the line is built
  std::string_view style = FrameStyle(line.At(20));
  if (style.empty()) return false;
  out.Put("Box(");
  PutScreenCoord(out, line, 6, sep);
  out.Put(", ");
  PutScreenCoord(out, line, 3, sep);
  out.Put(", ");
  PutScreenCoord(out, line, 12, sep);
  out.Put(", ");
  PutScreenCoord(out, line, 9, sep);
  out.Put(style).Put("''").Put(");");
  result = out;
  return true;
}

bool SayRule(LineText line, LineWriter& result, DecimalSeparator sep) {
  if (!line.HasAt(9, "SAY")) return false;
  LineWriter out = result;  // in registers while the line is built
  out.Put("AT(");
  PutScreenCoord(out, line, 6, sep);
  out.Put(", ");
  PutScreenCoord(out, line, 3, sep);
  // Column 12, the blank after the keyword, is dropped whatever it holds.
  out.Put(", ").PutQuotedFrom(line, 13).Put(");");
  result = out;
  return true;
}

}  // namespace kestrel
