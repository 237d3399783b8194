// The little-endian numbers of a table file's header, read byte by byte
// whatever the machine's own order.
#pragma once

#include <cstdint>

namespace kestrel {

inline uint16_t Fixed16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Fixed32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace kestrel
