// The fixed comment block at the top of every output file: the file's name,
// the tool and its version, and the edits still to be made by hand.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::size_t kHeaderLines = 16;

// The 16 lines of the block, without their line ends.
std::array<std::string, kHeaderLines> HeaderLines(std::string_view out_name);

}  // namespace kestrel
