#include "translate/keyword_rules.h"

#include "translate/pascal_text.h"

namespace kestrel {

bool RewriteComment(LineText in, LineWriter& result, const RuleContext&) {
  LineWriter out = result;  // in registers while the line is built
  out.Put(pascal::kCommentOpen).PutFrom(in, 1).Put(pascal::kCommentClose);
  result = out;
  return true;
}

bool RewriteSelect(LineText in, LineWriter& result, const RuleContext&) {
  static_assert(pascal::WrittenInOrder(pascal::kSelectArgs.count, {pascal::kSelectArgs.area}),
                "RewriteSelect writes Select's one argument");
  LineWriter out = result;  // in registers while the line is built
  // Column 7, the blank after the keyword, is dropped whatever it holds.
  out.Put(pascal::kSelect).Put(pascal::kOpen).PutFrom(in, kSelectArgumentColumn);
  out.Put(pascal::kCallEnd);
  result = out;
  return true;
}

bool RewriteClear(LineText, LineWriter& result, const RuleContext&) {
  result.Put(pascal::kClrScrStatement);
  return true;
}

bool RewriteRead(LineText, LineWriter& result, const RuleContext&) {
  result.Put(pascal::kReadGetsStatement);
  return true;
}

bool RewriteQuotes(LineText in, LineWriter& result, const RuleContext&) {
  result.PutQuotedFrom(in, 1);
  return true;
}

}  // namespace kestrel
