/*
 * Builds Pascal text in layers: Put functions write through a pointer, the Append functions built
 * on them give the worst-case room through AppendPut, and Alone turns an Append function into one
 * that returns a string. Whoever calls a Put function directly has to provide that room.
 * FittedLine works on a whole line and relies on its comments having gone through PutComment,
 * which leaves no closing brace inside them.
 */
#include "freeform/pascal_pieces.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "dbase/text_scan.h"
#include "translate/line.h"
#include "translate/number_text.h"
#include "translate/pascal_text.h"

namespace kestrel::freeform {
namespace {

// A piece appended to a text of its own.
template <class... Args>
std::string Alone(void (*append)(std::string&, Args...), std::type_identity_t<Args>... args) {
  // Args comes from the append function alone, since type_identity_t keeps the arguments out of
  // deduction; they then convert to its parameter types.
  std::string out;
  append(out, args...);
  return out;
}

// `text` copied, each byte `from` made `to` (and `from2` made `to2`).
char* PutReplaced(char* out, std::string_view text, char from, char to, char from2, char to2) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // 16 bytes at a time, the last 16 overlapping the ones before: a loop
  // over bytes would end at a different place on each line.
  constexpr std::size_t kChunk = 16;
  if (text.size() >= kChunk) {
    const __m128i f1 = _mm_set1_epi8(from), t1 = _mm_set1_epi8(to);
    const __m128i f2 = _mm_set1_epi8(from2), t2 = _mm_set1_epi8(to2);
    const auto chunk = [&](std::size_t at) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      const __m128i is1 = _mm_cmpeq_epi8(c, f1);
      // Bytes already matched by from are masked out, so from wins where both are the same
      // character, as in the byte loop below.
      const __m128i is2 = _mm_andnot_si128(is1, _mm_cmpeq_epi8(c, f2));
      const __m128i kept = _mm_andnot_si128(_mm_or_si128(is1, is2), c);
      const __m128i made = _mm_or_si128(_mm_and_si128(is1, t1), _mm_and_si128(is2, t2));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_or_si128(kept, made));
    };
    for (; i + kChunk <= text.size(); i += kChunk) chunk(i);
    // A text of 20 bytes is done as bytes 0 to 15, then 4 to 19: the overlap is converted again
    // from text, and nothing is written past the end. The text and out must therefore not share
    // memory.
    if (i < text.size()) chunk(text.size() - kChunk);
    return out + text.size();
  }
#endif
  for (; i < text.size(); ++i) {
    const char c = text[i];
    out[i] = c == from ? to : c == from2 ? to2 : c;
  }
  return out + text.size();
}

}  // namespace

char* PutQuoteRule(char* out, std::string_view text) {
  return PutReplaced(out, text, '"', pascal::kQuote, '"', pascal::kQuote);
}
void AppendQuoteRule(std::string& out, std::string_view text) {
  AppendPut(out, text.size(), PutQuoteRule, text);
}
std::string QuoteRule(std::string_view text) { return Alone(AppendQuoteRule, text); }

// it's comes out as it''s; a text of nothing but apostrophes doubles, hence the room of twice its
// size.
char* PutPascalChars(char* out, std::string_view chars) {
  for (char c : chars) {
    *out++ = c;
    if (c == pascal::kQuote) *out++ = c;
  }
  return out;
}
void AppendPascalChars(std::string& out, std::string_view chars) {
  AppendPut(out, 2 * chars.size(), PutPascalChars, chars);
}

void AppendPascalString(std::string& out, std::string_view chars) {
  out += pascal::kQuote;
  AppendPascalChars(out, chars);
  out += pascal::kQuote;
}
std::string PascalString(std::string_view chars) { return Alone(AppendPascalString, chars); }

char* PutPascalExpression(char* out, std::string_view expression) {
  for (std::size_t i = 0; i < expression.size();) {
    const char close = dbase::StringClose(expression[i]);
    const std::size_t end = close == 0 ? std::string_view::npos : expression.find(close, i + 1);
    // An opening character with no close after it is copied as it stands, and the scan goes on
    // with the next character.
    if (end == std::string_view::npos) {
      *out++ = expression[i++];
      continue;
    }
    *out++ = pascal::kQuote;
    // A string of n characters takes n + 2 bytes in the expression and at most 2n + 2 when
    // written, so it stays within the doubled room; "it's" becomes 'it''s'.
    out = PutPascalChars(out, expression.substr(i + 1, end - i - 1));
    *out++ = pascal::kQuote;
    i = end + 1;
  }
  return out;
}
void AppendPascalExpression(std::string& out, std::string_view expression) {
  AppendPut(out, 2 * expression.size(), PutPascalExpression, expression);
}
std::string PascalExpression(std::string_view expression) {
  return Alone(AppendPascalExpression, expression);
}

char* PutComment(char* out, std::string_view text) {
  *out++ = pascal::kCommentOpen[0];
  out = PutReplaced(out, text, '"', pascal::kQuote, pascal::kCommentClose[0], ')');
  *out++ = pascal::kCommentClose[0];
  return out;
}
void AppendComment(std::string& out, std::string_view text) {
  AppendPut(out, text.size() + 2, PutComment, text);
}
std::string Comment(std::string_view text) { return Alone(AppendComment, text); }

void AppendCoordinate(std::string& out, const std::optional<int>& placed,
                      std::string_view written) {
  // A placed 4 is written as 5; the expression n - 1 becomes (n - 1)+1, bracketed so that the
  // addition applies to the whole of it.
  if (placed) {
    out.append(IntToText(*placed + 1, 2).view());
    return;
  }
  out += pascal::kOpen;
  AppendPascalExpression(out, written);
  out += ")+1";
}
std::string FittedLine(std::string line, std::size_t code_end) {
  if (line.size() <= kMaxLine) return line;
  constexpr std::string_view kCut = "...";
  const std::size_t keep = kMaxLine - kCut.size() - pascal::kCommentClose.size();
  // Code reaching past keep leaves no room for a cut comment and its ending, so the comments go
  // entirely and the code may use the full kMaxLine.
  if (code_end > keep) {
    line.resize(std::min(code_end, kMaxLine));
  } else {
    // A comment holds no close (Comment() sees to it), so the first one
    // after an open ends it.
    bool in_comment = false;
    // The scan starts at code_end because a brace within the code, in a string for instance, says
    // nothing about the comments after it.
    for (std::size_t i = code_end; i < keep; ++i) {
      if (line[i] == pascal::kCommentOpen[0]) in_comment = true;
      if (line[i] == pascal::kCommentClose[0]) in_comment = false;
    }
    // keep leaves just the room for the dots and the closing brace, so a comment cut open ends at
    // kMaxLine; a cut between comments needs no ending.
    line.resize(keep);
    if (in_comment) return line.append(kCut).append(pascal::kCommentClose);
  }
  while (!line.empty() && dbase::IsBlank(line.back())) line.pop_back();
  return line;
}

std::string Coordinate(const std::optional<int>& placed, std::string_view written) {
  return Alone(AppendCoordinate, placed, written);
}

}  // namespace kestrel::freeform
