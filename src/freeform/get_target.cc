/*
 * Finds the type, length and decimals of the variable a GET edits, or says why they cannot be
 * known. Both lookups try a field of the table first and a stored literal second, so a field hides
 * a memory variable of the same name. PlainGetTarget must keep to the order and the refusals of
 * LookUpGet, or a plain GET would come out differently depending on which one was asked.
 */
#include "freeform/get_target.h"

#include <algorithm>

#include "dbase/picture.h"
#include "platform/ascii_case.h"

namespace kestrel::freeform {
namespace {

// The empty test comes first because text[0] is read next.
bool IsName(std::string_view text) {
  return !text.empty() && IsNameStart(text[0]) && std::all_of(text.begin(), text.end(), IsNameChar);
}

// `picture`: the GET's, null when it has none.
std::optional<GetTarget> Variable(std::string_view name, const std::string* picture,
                                  const MemoryVariables& variables) {
  const dbase::LiteralValue* value = variables.Find(name);
  if (value == nullptr) return std::nullopt;
  GetTarget target{std::string(name), value->type, value->width, value->decimals};
  // Other types keep the width of their literal whatever the PICTURE says. For a number stored
  // with width 1, a picture shaped 6 wide with 2 decimals gives length 6 and decimals 2; a picture
  // that yields no shape changes nothing.
  const bool shaped_by_picture = value->type == 'C' || value->type == 'N';
  if (picture != nullptr && shaped_by_picture) {
    if (const std::optional<dbase::PictureShape> shape =
            dbase::TemplateShape(*picture, value->type)) {
      target.length = shape->width;
      target.decimals = shape->decimals;
    }
  }
  return target;
}

std::optional<GetTarget> Field(std::string_view name, const DbfHeader* table) {
  // Field numbers start at 1 and 0 means not found, which also covers an area with no table; hence
  // the n - 1 when indexing.
  const uint8_t n = table == nullptr ? 0 : FieldNumber(*table, name);
  if (n == 0) return std::nullopt;
  const FieldDescriptor& f = table->fields[n - 1u];
  return GetTarget{std::string(name), f.type, FieldLength(f), f.decimals};
}

std::string Unknown(std::string_view name) {
  return ", and no literal is stored in " + std::string(name) + " before it";
}

}  // namespace

std::optional<GetTarget> PlainGetTarget(std::string_view name, const AreaSelection& areas,
                                        const WorkAreas& tables, const MemoryVariables& variables) {
  const std::optional<int> area = areas.current();
  // With the current area unknown, a memory variable is not tried either, since the name might be
  // a field of whichever table is selected.
  if (!IsName(name) || !area) return std::nullopt;
  if (auto target = Field(name, tables.Table(*area))) return target;
  return Variable(name, nullptr, variables);
}

GetLookup LookUpGet(const dbase::GetPart& get, const AreaSelection& areas, const WorkAreas& tables,
                    const MemoryVariables& variables) {
  const std::string_view written = dbase::Trim(get.variable);
  const std::size_t arrow = written.find("->");
  // For "B->NAME" the arrow is at 1, so the alias is "B" and the name starts at 3. Both sides are
  // trimmed, so blanks around the arrow do no harm.
  const std::string_view alias =
      arrow == std::string_view::npos ? std::string_view() : dbase::Trim(written.substr(0, arrow));
  const std::string_view name =
      arrow == std::string_view::npos ? written : dbase::Trim(written.substr(arrow + 2));
  // An arrow with nothing before it is refused here; otherwise its empty alias would pass for a
  // GET written without one.
  if (!IsName(name) || (arrow != std::string_view::npos && !IsName(alias)))
    return {std::nullopt, "the GET's variable is no name the translation can look up"};
  // This is tested before any area is looked up, so M in either case means memory alone and never
  // falls back to a field.
  if (AsciiUpper(alias) == "M") {
    if (auto target = Variable(name, get.picture ? &*get.picture : nullptr, variables))
      return {target, {}};
    return {std::nullopt, "no literal is stored in the memory variable " + std::string(name)};
  }
  const std::optional<int> area = alias.empty() ? areas.current() : areas.AreaOf(alias);
  if (!area) {
    return {std::nullopt, alias.empty() ? "the current work area is chosen at run time"
                                        : "no work area has the alias " + std::string(alias)};
  }
  const DbfHeader* table = tables.Table(*area);
  if (auto target = Field(name, table)) return {target, {}};
  // Only a name without an alias may fall back to memory: an alias ties the GET to its area's
  // table.
  if (alias.empty()) {
    if (auto target = Variable(name, get.picture ? &*get.picture : nullptr, variables))
      return {target, {}};
  }
  const std::string in_area = "work area " + std::to_string(*area);
  if (table != nullptr) {
    return {std::nullopt, "the table in " + in_area + " has no field " + std::string(name) +
                              (alias.empty() ? Unknown(name) : "")};
  }
  // A reason recorded for the area is preferred to the general wording. The note about literals is
  // added only without an alias, the one case here in which memory was searched too.
  const std::string& no_table = areas.no_table(*area);
  return {std::nullopt, (no_table.empty() ? "no table is open in " + in_area : no_table) +
                            (alias.empty() ? Unknown(name) : "")};
}

}  // namespace kestrel::freeform
