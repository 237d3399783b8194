// The names of one folder as the walk listed it, shared by the runs of its
// programs: a DOS name of a run (a table, its output) is found among them
// whatever its case, as the file layer finds it, without listing the folder
// again for each run, which would make a folder of many programs cost the
// square of their number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrel::survey {

class FolderListing {
 public:
  explicit FolderListing(const std::vector<std::string>& names);

  // The name on disk for `name` (one component): as spelled, else whatever
  // its case, the first in byte order; a name ending in periods also
  // without them, as DOS ignores them. None where the folder holds nothing
  // of that name.
  std::optional<std::string> OnDisk(std::string_view name) const;

 private:
  std::optional<std::string> Spelled(std::string_view name) const;

  std::unordered_set<std::string> exact_;
  std::unordered_map<std::string, std::string> by_upper_;  // upper case -> first name
};

// Whether a DOS name is one component, to be looked up in its folder's
// listing: no drive, no separator, not "." or "..".
bool IsNameInFolder(std::string_view dos_name);

}  // namespace kestrel::survey
