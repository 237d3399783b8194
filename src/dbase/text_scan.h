// The lexical side of reading dBASE: blanks, the three forms of string,
// and the words and commas that stand outside strings and brackets. Every
// reading of a statement goes through these, so that a keyword or a comma
// inside a string is never taken for one.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii_case.h"

namespace kestrel::dbase {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a scan asks of a byte, looked up in one table rather than tested
// range by range: a name's byte (IsNameChar), a name's first (IsNameStart),
// a string's opening ("'[) or the "&" of a comment.
enum ByteKind : uint8_t { kNameByte = 1, kNameStartByte = 2, kStringOpenByte = 4, kAmpersand = 8 };
inline const std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    kinds[static_cast<std::size_t>(b)] = static_cast<uint8_t>(
        (IsNameChar(c) ? kNameByte : 0) | (IsNameStart(c) ? kNameStartByte : 0) |
        (c == '"' || c == '\'' || c == '[' ? kStringOpenByte : 0) | (c == '&' ? kAmpersand : 0));
  }
  return kinds;
}();
inline bool Is(char c, uint8_t kinds) {
  return (kByteKinds[static_cast<unsigned char>(c)] & kinds) != 0;
}

// The kinds of 32 bytes of a text at once (most statements are shorter),
// bit i for the byte at `at` + i (none past the end), so that a scan steps
// from one byte that matters to the next rather than testing each: a
// branch a word or string, not a byte.
struct ByteMasks {
  static constexpr std::size_t kWidth = 32;
  uint64_t name = 0, name_start = 0, string_open = 0, ampersand = 0, bracket = 0, comma = 0;
  uint64_t blank = 0;
};

inline ByteMasks MasksAt(std::string_view text, std::size_t at) {
  constexpr std::size_t kChunk = 16;
  const std::size_t size = text.size();
  const char* data = text.data();
  // A text shorter than a chunk is read from a copy, zeros after it; a
  // longer one reads its last chunk as the 16 bytes that end it, shifted,
  // so that no byte outside the text is read and no chunk needs a branch.
  char small[kChunk] = {};
  std::size_t usable = size;
  if (size < kChunk) {
    // Two copies of 8 that overlap rather than one of any length, whose
    // length would be branched on.
    if (size >= 8) {
      std::memcpy(small, data, 8);
      std::memcpy(small + size - 8, data + size - 8, 8);
    } else {
      for (std::size_t i = 0; i < size; ++i) small[i] = data[i];
    }
    data = small;
    usable = kChunk;
  }
  ByteMasks m;
  for (std::size_t i = 0; i < ByteMasks::kWidth; i += kChunk) {
    const std::size_t want = at + i;
    const std::size_t from = want < usable - kChunk ? want : usable - kChunk;
    const std::size_t shift = want - from < kChunk ? want - from : kChunk;
    const char* bytes = data + from;
#if defined(__SSE2__)
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto eq = [&](char x) { return _mm_cmpeq_epi8(c, _mm_set1_epi8(x)); };
    // Signed compares: bytes from 0x80 are negative, below every range here.
    const auto within = [](__m128i v, char low, char high) {
      return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                           _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
    };
    const __m128i letter = within(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i start = _mm_or_si128(letter, eq('_'));
    const __m128i name = _mm_or_si128(start, within(c, '0', '9'));
    const __m128i open = _mm_or_si128(_mm_or_si128(eq('"'), eq('\'')), eq('['));
    const auto bits = [&](__m128i v) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(v)) >> shift) << i;
    };
    m.name |= bits(name);
    m.name_start |= bits(start);
    m.string_open |= bits(open);
    m.ampersand |= bits(eq('&'));
    m.bracket |= bits(_mm_or_si128(eq('('), eq(')')));
    m.comma |= bits(eq(','));
    m.blank |= bits(_mm_or_si128(eq(' '), eq('\t')));
#else
    for (std::size_t k = shift; k < kChunk; ++k) {
      const char c = bytes[k];
      const uint64_t bit = uint64_t{1} << (i + k - shift);
      if (IsNameChar(c)) m.name |= bit;
      if (IsNameStart(c)) m.name_start |= bit;
      if (c == '"' || c == '\'' || c == '[') m.string_open |= bit;
      if (c == '&') m.ampersand |= bit;
      if (c == '(' || c == ')') m.bracket |= bit;
      if (c == ',') m.comma |= bit;
      if (IsBlank(c)) m.blank |= bit;
    }
#endif
  }
  // Nothing past the end.
  const std::size_t left = size - at;
  if (left < ByteMasks::kWidth) {
    const uint64_t within = (uint64_t{1} << left) - 1;
    m.name &= within;
    m.name_start &= within;
    m.string_open &= within;
    m.ampersand &= within;
    m.bracket &= within;
    m.comma &= within;
    m.blank &= within;
  }
  return m;
}

// The lowest set bit's place; `bits` is not 0.
inline std::size_t LowestBit(uint64_t bits) {
  return static_cast<std::size_t>(std::countr_zero(bits));
}

// How many blanks begin `text`: from a mask of its first 16 bytes, as the
// indents of lines differ from line to line and a loop would end at a
// different place each time.
inline std::size_t LeadingBlanks(std::string_view text) {
#if defined(__SSE2__)
  if (text.size() >= 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
    const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\t')))));
    if (blanks != 0xFFFF) return static_cast<std::size_t>(std::countr_zero(~blanks));
  }
#endif
  std::size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return n;
}

inline std::string_view Trim(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && IsBlank(*begin)) ++begin;
  while (end != begin && IsBlank(end[-1])) --end;
  return {begin, static_cast<std::size_t>(end - begin)};
}

// The closing delimiter of a dBASE string that opens with `c` ("..",
// '..', [..]), or 0.
inline constexpr std::array<char, 256> kStringCloses = [] {
  std::array<char, 256> closes{};
  closes['"'] = '"';
  closes['\''] = '\'';
  closes['['] = ']';
  return closes;
}();
// A table rather than a switch: the bytes asked about vary from one to the
// next, and the compares of a switch are branches.
inline char StringClose(char c) { return kStringCloses[static_cast<unsigned char>(c)]; }

// Position after the string that opens at `at`; the end of the text when
// it does not close.
inline std::size_t SkipString(std::string_view text, std::size_t at) {
  const std::size_t close = text.find(StringClose(text[at]), at + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// How deep brackets are followed before a text is taken for no literal.
inline constexpr int kMaxBrackets = 64;

// Position after the bracket that closes the one `text` opens with, strings
// skipped; npos when it does not close.
inline std::size_t BracketEnd(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (StringClose(c) != 0) {
      i = SkipString(text, i);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return i + 1;
    ++i;
  }
  return std::string_view::npos;
}

struct Word {
  std::size_t at, size;
};

// The words (names) and commas outside strings and brackets, and whether a
// string is left open.
struct TopLevel {
  std::vector<Word> words;
  std::vector<std::size_t> commas;
  bool open_string = false;
};

TopLevel Scan(std::string_view text);

// Scan's `open_string` alone, for a text whose words and commas are not
// asked for: no name holds a string's delimiter.
inline bool StringLeftOpen(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (StringClose(text[i]) == 0) {
      ++i;
    } else if (text.find(StringClose(text[i]), i + 1) == std::string_view::npos) {
      return true;
    } else {
      i = SkipString(text, i);
    }
  }
  return false;
}

// The text cut at its top-level commas, each part trimmed.
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// The name that begins `text` (letters, digits, "_"); empty when none does.
inline std::string_view LeadingName(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && Is(text[end], kNameByte)) ++end;
  return text.substr(0, end);
}

// Whether `word` is `keyword` or an abbreviation of it of at least four
// letters, in any case.
inline bool IsKeyword(std::string_view word, std::string_view keyword) {
  const std::size_t least = keyword.size() < 4 ? keyword.size() : 4;
  if (word.size() < least || word.size() > keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(word[i]) != keyword[i]) return false;
  }
  return true;
}

}  // namespace kestrel::dbase
