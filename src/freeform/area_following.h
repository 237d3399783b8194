// SELECT and USE followed through the work areas as dBASE follows them,
// for every reading that needs the table of the current area: the
// free-form translation, and the screens' fields.
#pragma once

#include <optional>
#include <string>

#include "dbase/statements.h"
#include "freeform/area_selection.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

// SELECT: makes the area it names current, and gives it; none, with why,
// where it names none the program shows. An area named at run time leaves
// no area current; any other stays as it was.
std::optional<int> FollowSelect(const dbase::DbaseStatement& s, AreaSelection& areas,
                                std::string* why);

// What a USE did.
struct UseFollowed {
  enum class Kind {
    kInUnknown,    // IN names no area the program shows (`why`)
    kAreaUnknown,  // the current area only the run knows
    kClosed,       // USE alone
    kNamedAtRunTime,
    kFailed,  // `opened` holds the failure
    kOpened,
  };
  Kind kind = Kind::kOpened;
  int area = 0;  // for all but the first two
  std::string alias;
  std::string why;
  TableOutcome opened;
};

// USE: in the area IN names, else the current one. The area is emptied, and
// its table opened (for its fields alone) where the program names one; the
// area is told why it holds none (kNamedAtRunTime, kFailed).
UseFollowed FollowUse(const dbase::DbaseStatement& s, AreaSelection& areas, WorkAreas& tables);

// The alias dBASE gives a table opened without ALIAS: its file's name,
// without the directory and the extension.
std::string_view FileAlias(std::string_view name);

}  // namespace kestrel::freeform
