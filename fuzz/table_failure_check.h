// The failures that the table layer can end a run with, each with the exact
// form of its message. The fuzz targets hand every failure they catch to
// RequireTableFailure.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel::fuzz {

// The codes that faults armed on the fake disk give, by operation. The fake
// fails an open with 2, 3 or 5 by itself; the armed codes differ from those
// and from each other, so that a number names the operation that failed.
struct ArmedCodes {
  uint16_t open = 4;
  uint16_t read = 161;
  uint16_t close = 101;
};

// Aborts unless `number` is one the table layer produces and `message` has
// the form that goes with it. `path` is the table's full path as DbfTables
// names it when the failure is reported.
void RequireTableFailure(uint16_t number, std::string_view message, std::string_view path,
                         const ArmedCodes& armed);

}  // namespace kestrel::fuzz
