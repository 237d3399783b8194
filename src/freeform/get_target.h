// Where a GET's type comes from, as dBASE finds the variable: a field of
// the table in the current work area (or the area an alias names), else a
// memory variable (M-> names one alone) whose type the literal last stored
// in it gives, its width taken from the GET's PICTURE where that has a
// template.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dbase/statements.h"
#include "freeform/area_selection.h"
#include "freeform/memory_variables.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

struct GetTarget {
  std::string name;  // as written, without its alias: what the Pascal names
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

// The target, or the reason there is none.
struct GetLookup {
  std::optional<GetTarget> target;
  std::string why;
};

// The target of a GET of a plain name, with no alias and no PICTURE, when
// there is one: a field of the current area's table, else a memory
// variable. None where LookUpGet would give a reason instead.
std::optional<GetTarget> PlainGetTarget(std::string_view name, const AreaSelection& areas,
                                        const WorkAreas& tables, const MemoryVariables& variables);

GetLookup LookUpGet(const dbase::GetPart& get, const AreaSelection& areas, const WorkAreas& tables,
                    const MemoryVariables& variables);

}  // namespace kestrel::freeform
