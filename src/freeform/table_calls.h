// SELECT and USE as the toolkit's Select and Use calls, followed as dBASE
// follows them: SELECT makes an area current; USE opens its table (for its
// fields alone) in the current area and records its alias. A table that
// cannot be opened, or one named only at run time, leaves the USE for hand
// and its area without a table; the translation goes on.
#pragma once

#include "dbase/statements.h"
#include "freeform/area_selection.h"
#include "freeform/statement_output.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

// SELECT a: Select(a).
StatementOutput SelectCall(const dbase::DbaseStatement& s, AreaSelection& areas);
// USE t: Use('t', @t, SizeOf(t)), as the fixed-column translation writes it;
// its clauses beyond INDEX and ALIAS (EXCLUSIVE, IN a ...) it does not carry.
StatementOutput UseCall(const dbase::DbaseStatement& s, AreaSelection& areas, WorkAreas& tables);

}  // namespace kestrel::freeform
