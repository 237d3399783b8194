// The frames a Box call draws. A frame is 8 characters in dBASE order (the
// top-left corner, the top side, the top-right corner, the right side, the
// bottom-right corner, the bottom side, the bottom-left corner, the left
// side) and a ninth, the fill, when there is one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::screens {

// The frame of a style that a Box call names (SingleLine, DoubleLine,
// NoLine, in any case); none for any other name.
std::optional<std::string> StyleFrame(std::string_view style);

// The frame string of a BOX line as written, for a line whose frame
// character (column 20) is the corner of `style_frame`: its characters from
// column 20 up to the closing quote, at most 9; sides it does not give come
// from `style_frame`. Without such a line, the style's frame.
std::string SourceFrame(std::string_view source_line, const std::string& style_frame);

}  // namespace kestrel::screens
