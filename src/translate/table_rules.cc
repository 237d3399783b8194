#include "translate/table_rules.h"

#include "translate/screen_rules.h"

namespace kestrel {
namespace {

// Text from column `from` up to the first space, with or without that space.
std::string_view UpToSpace(LineText line, std::size_t from, bool keep_space) {
  std::string_view rest = line.From(from);
  std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) return rest;
  return rest.substr(0, keep_space ? space + 1 : space);
}

}  // namespace

bool RewriteUse(LineText line, LineWriter& result, const RuleContext& context) {
  constexpr const pascal::UseArgs& args = pascal::kUseArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.name, args.record, args.size}),
                "RewriteUse writes Use's arguments in their order");
  LineWriter out = result;  // in registers while the line is built
  std::string_view name = UpToSpace(line, kUseNameColumn, /*keep_space=*/false);
  context.tables.Use(name);  // does not return on failure
  out.Put(pascal::kUse).Put(pascal::kOpen).Put(pascal::kQuote).Put(name).Put(pascal::kQuote);
  out.Put(pascal::kArgSeparator).Put(pascal::kAddressOf).Put(name);
  out.Put(pascal::kArgSeparator).Put(pascal::kSizeOf).Put(pascal::kOpen).Put(name).Put(")");
  out.Put(pascal::kCallEnd);
  result = out;
  return true;
}

std::string_view FieldTypeCode(TableLayer& tables, uint8_t n, char (&storage)[2]) {
  char t = tables.FieldType(n);
  if (t == 'N') return tables.FieldDec(n) != 0 ? "R " : "LI";
  if (t == 'C') return "S ";
  storage[0] = t;
  storage[1] = ' ';
  return {storage, 2};
}

bool RewriteGet(LineText line, LineWriter& result, const RuleContext& context) {
  constexpr const pascal::SayGetArgs& args = pascal::kSayGetArgs;
  static_assert(pascal::WrittenInOrder(args.count, {args.col, args.row, args.prompt, args.field,
                                                    args.type, args.length, args.decimals}),
                "RewriteGet writes SayGet's arguments in their order");
  LineWriter out = result;  // in registers while the line is built
  TableLayer& tables = context.tables;
  // The field name keeps the space that ends it, if there is one.
  std::string_view field = UpToSpace(line, kGetFieldColumn, /*keep_space=*/true);
  uint8_t n = tables.FieldNo(field);
  // The pieces are produced in order, so the first failing lookup decides.
  out.Put(pascal::kSayGet).Put(pascal::kOpen);
  PutScreenCoord(out, line, kColumnField, context.sep);
  out.Put(pascal::kArgSeparator);
  PutScreenCoord(out, line, kRowField, context.sep);
  out.Put(pascal::kArgSeparator).Put(pascal::kEmptyString);
  out.Put(pascal::kArgSeparator).Put(pascal::kFieldPrefix);
  char padded[10];
  for (std::size_t i = 0; i < sizeof padded; ++i) padded[i] = i < field.size() ? field[i] : ' ';
  out.Put(std::string_view(padded, sizeof padded));
  out.Put(pascal::kArgSeparator).Put(pascal::kFieldPrefix);
  char storage[2];
  out.Put(FieldTypeCode(tables, n, storage));
  out.Put(pascal::kArgSeparator);
  PutIntText(out, tables.FieldLen(n), 3);
  out.Put(pascal::kArgSeparator);
  PutIntText(out, tables.FieldDec(n), 3);
  out.Put(pascal::kCallEnd);
  result = out;
  return true;
}

}  // namespace kestrel
