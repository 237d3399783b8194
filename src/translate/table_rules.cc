#include "translate/table_rules.h"

namespace kestrel {
namespace {

// Text from column `from` up to the first space, with or without that space.
std::string_view UpToSpace(const Line& line, std::size_t from, bool keep_space) {
  std::string_view rest = line.From(from);
  std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) return rest;
  return rest.substr(0, keep_space ? space + 1 : space);
}

}  // namespace

bool UseRule(const Line& line, Line& out, TableLayer& tables) {
  if (!line.HasAt(1, "USE")) return false;
  Line name(UpToSpace(line, 5, /*keep_space=*/false));
  tables.Use(name.view());  // does not return on failure
  out.Clear();
  out.Append("Use('").Append(name.view()).Append("'").Append(", ").Append("@");
  out.Append(name.view()).Append(", SizeOf(").Append(name.view()).Append("));");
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

bool GetRule(const Line& line, Line& out, TableLayer& tables, DecimalSeparator sep) {
  if (!line.HasAt(9, "GET")) return false;
  // The field name keeps the space that ends it, if there is one.
  std::string_view field = UpToSpace(line, 13, /*keep_space=*/true);
  uint8_t n = tables.FieldNo(field);
  // The pieces are produced in order, so the first failing lookup decides.
  out.Clear();
  out.Append("SayGet(");
  AppendScreenCoord(out, line, 6, sep);
  out.Append(", ");
  AppendScreenCoord(out, line, 3, sep);
  out.Append(", ").Append("''").Append(", ").Append("_");
  char padded[10];
  for (std::size_t i = 0; i < sizeof padded; ++i) padded[i] = i < field.size() ? field[i] : ' ';
  out.Append(std::string_view(padded, sizeof padded));
  out.Append(", ").Append("_");
  char storage[2];
  out.Append(FieldTypeCode(tables, n, storage));
  out.Append(", ");
  AppendIntText(out, tables.FieldLen(n), 3);
  out.Append(", ");
  AppendIntText(out, tables.FieldDec(n), 3);
  out.Append(");");
  return true;
}

}  // namespace kestrel
