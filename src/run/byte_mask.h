// Where a byte stands among 64: the scans that find line ends look at a
// window of the input at a time, one bit a byte.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrel {

inline constexpr std::size_t kByteMaskWidth = 64;

// A mask of the bytes equal to `c` among the kByteMaskWidth bytes at `at`,
// bit i for at[i].
inline uint64_t ByteMask(const char* at, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  uint64_t mask = 0;
  for (std::size_t i = 0; i < kByteMaskWidth; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    mask |= static_cast<uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))))
            << i;
  }
  return mask;
#else
  uint64_t mask = 0;
  for (std::size_t i = 0; i < kByteMaskWidth; ++i) mask |= static_cast<uint64_t>(at[i] == c) << i;
  return mask;
#endif
}

}  // namespace kestrel
