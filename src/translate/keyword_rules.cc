#include "translate/keyword_rules.h"

namespace kestrel {

bool CommentRule(const Line& in, Line& out) {
  if (!in.HasAt(1, "*")) return false;
  out.Clear();
  out.Append("{").AppendFrom(in, 1).Append("}");
  return true;
}

bool SelectRule(const Line& in, Line& out) {
  if (!in.HasAt(1, "SELECT")) return false;
  // Column 7, the blank after the keyword, is dropped whatever it holds.
  out.Clear();
  out.Append("Select(").AppendFrom(in, 8).Append(");");
  return true;
}

bool ClearRule(const Line& in, Line& out) {
  if (!in.HasAt(1, "CLEAR")) return false;
  out.Assign("ClrScr;");
  return true;
}

bool ReadRule(const Line& in, Line& out) {
  if (!in.HasAt(1, "READ")) return false;
  out.Assign("ReadGets;");
  return true;
}

void QuoteRule(const Line& in, Line& out) { out.AssignReplacing(in, '"', '\''); }

}  // namespace kestrel
