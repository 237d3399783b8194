// What a constant expression of characters in the Pascal shows: string
// literals ('' for a quote), #n and #$hh, Chr(n), StringOfChar(c, n), and
// the calls the translator copies from dBASE as they stand (CHR(n),
// SPACE(n), REPLICATE(c, n), cut to four letters or not), in brackets or
// not, joined by + (a #n needs none). Names in any case; n an integer
// literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::screens {

// The characters, or none where the text is no such constant.
std::optional<std::string> PascalConstantText(std::string_view text);

}  // namespace kestrel::screens
