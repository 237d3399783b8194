// What the system's own calls make of a name that a folder's listing gives.
// Each system's file layer defines it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// The name that the system's calls take `name` (one name, no folder) for,
// where that is another name: Windows drops the periods and blanks that end
// a name, so that "END.PRG." there opens END.PRG. Nothing where the name
// is taken as it stands, as Linux takes every name.
std::optional<std::string> NameTheSystemReads(std::string_view name);

// Whether a listed name stands for one that code page 437 cannot spell (on
// Windows, where such a name is listed with a "?" for each character it
// lacks): no call can be given it. Never on Linux, whose names are bytes.
bool NameOutsideCodePage(std::string_view name);

}  // namespace kestrel
