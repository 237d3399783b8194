#include "run/line_end_model.h"

#include <cstddef>

namespace kestrel {

LineEnds DecideLineEnds(std::string_view first_block) {
  std::size_t crs = 0, lone_lfs = 0;
  char before = '\0';
  for (char c : first_block) {
    if (c == '\r') {
      ++crs;
    } else if (c == '\n' && before != '\r') {
      ++lone_lfs;
    }
    before = c;
  }
  return lone_lfs > crs ? LineEnds::kLf : LineEnds::kDos;
}

}  // namespace kestrel
