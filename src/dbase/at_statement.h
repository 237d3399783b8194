// The reading of an @ statement: its positions, its form (SAY, GET, BOX,
// TO, CLEAR ...), its clauses, and what dBASE would refuse in it.
#pragma once

#include <optional>
#include <string_view>

#include "dbase/statements.h"

namespace kestrel::dbase {

// The clause keyword `word` stands for, in its full form (SAY, PICTURE ...),
// abbreviated as dBASE allows; none for any other word.
std::optional<std::string_view> AtClauseWord(std::string_view word);

// `code` begins with "@"; fills `s` (its kind kOtherAt until a form is read).
void ReadAt(std::string_view code, DbaseStatement& s);

}  // namespace kestrel::dbase
