#include "translate/screen_rules.h"

#include <string_view>

namespace kestrel {
namespace {

// The style text chosen by the frame character in column 20, or an empty
// view for a character that selects no style.
std::string_view FrameStyle(unsigned char frame) {
  switch (frame) {
    case 218: return ", SingleLine, ";
    case 201: return ", DoubleLine, ";
    case 32: return ", NoLine, ";
    default: return {};
  }
}

}  // namespace

bool BoxRule(const Line& line, Line& out, DecimalSeparator sep) {
  if (!line.HasAt(15, "BOX") || line.size() < 20) return false;
  std::string_view style = FrameStyle(line.At(20));
  if (style.empty()) return false;
  out.Clear();
  out.Append("Box(");
  AppendScreenCoord(out, line, 6, sep);
  out.Append(", ");
  AppendScreenCoord(out, line, 3, sep);
  out.Append(", ");
  AppendScreenCoord(out, line, 12, sep);
  out.Append(", ");
  AppendScreenCoord(out, line, 9, sep);
  out.Append(style).Append("''").Append(");");
  return true;
}

bool SayRule(const Line& line, Line& out, DecimalSeparator sep) {
  if (!line.HasAt(9, "SAY")) return false;
  out.Clear();
  out.Append("AT(");
  AppendScreenCoord(out, line, 6, sep);
  out.Append(", ");
  AppendScreenCoord(out, line, 3, sep);
  // Column 12, the blank after the keyword, is dropped whatever it holds.
  out.Append(", ").AppendFrom(line, 13).Append(");");
  return true;
}

}  // namespace kestrel
