#include "translate/keyword_rules.h"

namespace kestrel {

bool CommentRule(LineText in, LineWriter& result) {
  if (!in.HasAt(1, "*")) return false;
  LineWriter out = result;  // in registers while the line is built
  out.Put("{").PutFrom(in, 1).Put("}");
  result = out;
  return true;
}

bool SelectRule(LineText in, LineWriter& result) {
  if (!in.HasAt(1, "SELECT")) return false;
  LineWriter out = result;  // in registers while the line is built
  // Column 7, the blank after the keyword, is dropped whatever it holds.
  out.Put("Select(").PutFrom(in, 8).Put(");");
  result = out;
  return true;
}

bool ClearRule(LineText in, LineWriter& result) {
  if (!in.HasAt(1, "CLEAR")) return false;
  result.Put("ClrScr;");
  return true;
}

bool ReadRule(LineText in, LineWriter& result) {
  if (!in.HasAt(1, "READ")) return false;
  result.Put("ReadGets;");
  return true;
}

}  // namespace kestrel
