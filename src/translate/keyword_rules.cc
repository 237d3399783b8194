#include "translate/keyword_rules.h"

namespace kestrel {

bool CommentRule(Line& line) {
  if (!line.HasAt(1, "*")) return false;
  Line out;
  out.Append("{").Append(line.view()).Append("}");
  line = out;
  return true;
}

bool SelectRule(Line& line) {
  if (!line.HasAt(1, "SELECT")) return false;
  Line out;
  // Column 7, the blank after the keyword, is dropped whatever it holds.
  out.Append("Select(").Append(line.From(8)).Append(");");
  line = out;
  return true;
}

bool ClearRule(Line& line) {
  if (!line.HasAt(1, "CLEAR")) return false;
  line.Assign("ClrScr;");
  return true;
}

bool ReadRule(Line& line) {
  if (!line.HasAt(1, "READ")) return false;
  line.Assign("ReadGets;");
  return true;
}

void QuoteRule(Line& line) {
  char* p = line.data();
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (p[i] == '"') p[i] = '\'';
  }
}

}  // namespace kestrel
