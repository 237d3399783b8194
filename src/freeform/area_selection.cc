/*
 * Resolves the argument of SELECT or IN to an area, digits first and then letters and aliases,
 * against the entries that Used and Closed update.
 */
#include "freeform/area_selection.h"

#include <algorithm>

#include "dbase/text_scan.h"
#include "platform/table/dbf_header.h"

namespace kestrel::freeform {

std::optional<int> AreaSelection::Resolve(std::string_view argument, std::string* why) const {
  if (!argument.empty() && std::all_of(argument.begin(), argument.end(), dbase::IsDigit)) {
    // More than three digits count as 1000, beyond the last area, so stol never meets a number too
    // large for it.
    const long n = argument.size() > 3 ? 1000 : std::stol(std::string(argument));
    if (n == 0) {
      for (int area = WorkAreas::kFirst; area <= WorkAreas::kLast; ++area) {
        if (!At(area).used) return area;
      }
      *why = "SELECT 0 finds no free work area: all ten are in use";
      return std::nullopt;
    }
    if (n <= WorkAreas::kLast) return static_cast<int>(n);
    *why = "work area " + std::string(argument) + " is beyond the ten dBASE has";
    return std::nullopt;
  }
  if (const std::optional<int> area = AreaOf(argument)) return area;
  *why = "no work area has the alias " + std::string(argument);
  return std::nullopt;
}

std::optional<int> AreaSelection::AreaOf(std::string_view alias) const {
  const std::string key = FieldKey(alias);
  // A single letter wins over an alias: C gives 'C' - 'A' + 1 = 3, whatever aliases are in use.
  if (key.size() == 1 && key[0] >= 'A' && key[0] < 'A' + WorkAreas::kLast) return key[0] - 'A' + 1;
  for (int area = WorkAreas::kFirst; area <= WorkAreas::kLast; ++area) {
    if (At(area).used && !key.empty() && At(area).alias == key) return area;
  }
  return std::nullopt;
}

void AreaSelection::Used(int area, std::string_view alias, std::string no_table) {
  // The alias goes through FieldKey, as the one AreaOf looks for does, so that == can compare
  // them.
  At(area) = {true, FieldKey(alias), std::move(no_table)};
}

}  // namespace kestrel::freeform
