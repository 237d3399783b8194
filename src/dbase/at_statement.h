// The reading of an @ statement: its positions, its form (SAY, GET, BOX,
// TO, CLEAR ...), its clauses, and what dBASE would refuse in it.
#pragma once

#include <string_view>

#include "dbase/statements.h"

namespace kestrel::dbase {

// `code` begins with "@"; fills `s` (its kind kOtherAt until a form is read).
void ReadAt(std::string_view code, DbaseStatement& s);

}  // namespace kestrel::dbase
