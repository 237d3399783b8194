#include "run/line_end_model.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "run/byte_mask.h"

namespace kestrel {

LineEnds DecideLineEnds(std::string_view first_block) {
  // A window at a time: an LF is alone when the byte before it, in this
  // window or at the end of the one before, is no CR.
  const char* const p = first_block.data();
  const std::size_t size = first_block.size();
  std::size_t crs = 0, lone_lfs = 0, i = 0;
  uint64_t cr_before = 0;  // the last byte of the window before was a CR
  for (; i + kByteMaskWidth <= size; i += kByteMaskWidth) {
    const uint64_t cr = ByteMask(p + i, '\r');
    const uint64_t lf = ByteMask(p + i, '\n');
    crs += static_cast<std::size_t>(std::popcount(cr));
    lone_lfs += static_cast<std::size_t>(std::popcount(lf & ~((cr << 1) | cr_before)));
    cr_before = cr >> (kByteMaskWidth - 1);
  }
  char before = cr_before != 0 ? '\r' : '\0';
  for (; i < size; ++i) {
    const char c = p[i];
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
