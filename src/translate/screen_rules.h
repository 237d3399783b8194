// The @ ... BOX and @ ... SAY steps: frame and text statements become Box
// and AT calls, with 1-based coordinates and the column first.
#pragma once

#include <cstddef>
#include <string_view>

#include "translate/pascal_text.h"
#include "translate/rule.h"

namespace kestrel {

// Where the fields of an @ line start: the row and column of a SAY, GET or
// the top left of a BOX, then the bottom right of a BOX. Each is two
// columns wide.
inline constexpr std::size_t kRowField = 3;
inline constexpr std::size_t kColumnField = 6;
inline constexpr std::size_t kBottomField = 9;
inline constexpr std::size_t kRightField = 12;
// The frame character of a BOX line, which chooses the style
// (pascal::StyleOfFrameChar).
inline constexpr std::size_t kFrameColumn = 20;
// What a SAY shows starts after the blank that follows the keyword.
inline constexpr std::size_t kSayTextColumn = 13;

// Leaves the line as it is when column 20 is missing or holds no frame.
bool RewriteBox(LineText in, LineWriter& out, const RuleContext& context);
bool RewriteSay(LineText in, LineWriter& out, const RuleContext& context);

}  // namespace kestrel
