/*
 * Finds a DOS name by its exact spelling first, then by its upper case, and OnDisk repeats both
 * without closing periods.
 */
#include "survey/folder_listing.h"

#include "platform/ascii_case.h"

namespace kestrel::survey {

FolderListing::FolderListing(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    exact_.insert(name);
    auto [at, added] = by_upper_.emplace(AsciiUpper(name), name);
    // The lowest spelling wins whatever the listing's order: of "data.dbf" and "Data.dbf",
    // "Data.dbf" is kept.
    if (!added && name < at->second) at->second = name;
  }
}

std::optional<std::string> FolderListing::Spelled(std::string_view name) const {
  if (exact_.count(std::string(name)) != 0) return std::string(name);
  auto at = by_upper_.find(AsciiUpper(name));
  if (at == by_upper_.end()) return std::nullopt;
  return at->second;
}

std::optional<std::string> FolderListing::OnDisk(std::string_view name) const {
  if (std::optional<std::string> found = Spelled(name)) return found;
  const std::size_t kept = name.find_last_not_of('.');
  // Nothing to retry for a name of periods alone or with none at its end; "A.." is retried as "A".
  if (kept == std::string_view::npos || kept + 1 == name.size()) return std::nullopt;
  return Spelled(name.substr(0, kept + 1));
}

bool IsNameInFolder(std::string_view dos_name) {
  if (dos_name.empty() || dos_name == "." || dos_name == "..") return false;
  return dos_name.find_first_of("\\/:") == std::string_view::npos &&
         dos_name.find('\0') == std::string_view::npos;
}

}  // namespace kestrel::survey
