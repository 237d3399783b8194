// Lines of text: 0 to 255 bytes of code page 437. A line is read where it
// lies (LineText) and built left to right in a fixed buffer (LineWriter), so
// that the per-line work of a run never touches the heap. Every piece added
// keeps at most kMaxLine bytes; whatever would go beyond is dropped, the last
// pieces first.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "translate/pascal_text.h"

namespace kestrel {

inline constexpr std::size_t kMaxLine = 255;
// Copies move whole chunks of this size. Bytes beyond the end of a line are
// copied along, never read as text.
inline constexpr std::size_t kLineChunk = 16;
// The buffer a line is built in: whole chunks for kMaxLine bytes and one more
// chunk, for a short piece added without a test or the last chunk of a copy.
inline constexpr std::size_t kLineRoom =
    (kMaxLine + kLineChunk - 1) / kLineChunk * kLineChunk + kLineChunk;

// The bytes from the start of a line that may always be read, whatever its
// length: the fast path (direct_rewrite.h) tests and copies them without
// first asking how long the line is.
inline constexpr std::size_t kLineReadable = 80;
static_assert(kLineRoom >= kLineReadable, "a line's buffer holds the bytes read from it");

using LineChunkBytes = signed char __attribute__((vector_size(kLineChunk)));

// One chunk from `from` to `to`, with every `what` replaced by `with`.
inline void CopyChunkReplacing(const char* from, char* to, char what, char with) {
  LineChunkBytes c;
  std::memcpy(&c, from, kLineChunk);
  c ^= (c == static_cast<signed char>(what)) & static_cast<signed char>(what ^ with);
  std::memcpy(to, &c, kLineChunk);
}

// Copies n bytes from `from` to `to` with every `what` replaced by `with`,
// a chunk at a time and without a branch per byte. Reads and writes up to
// kLineChunk - 1 bytes beyond n.
inline void CopyReplacing(const char* from, std::size_t n, char* to, char what, char with) {
  for (std::size_t i = 0; i < n; i += kLineChunk) CopyChunkReplacing(from + i, to + i, what, with);
}

// The bytes that CopyReplacingShort moves whatever n is.
inline constexpr std::size_t kShortCopy = 4 * kLineChunk;

// CopyReplacing for a piece that is nearly always shorter than kShortCopy:
// that many bytes are moved with no test of n, as a loop whose count changes
// from line to line costs a missed branch on most lines; the loop is left
// for the rest. Reads and writes max(kShortCopy, n + kLineChunk - 1) bytes.
inline void CopyReplacingShort(const char* from, std::size_t n, char* to, char what, char with) {
  for (std::size_t i = 0; i < kShortCopy; i += kLineChunk) {
    CopyChunkReplacing(from + i, to + i, what, with);
  }
  for (std::size_t i = kShortCopy; i < n; i += kLineChunk) {
    CopyChunkReplacing(from + i, to + i, what, with);
  }
}

inline void CopyChunks(const char* from, std::size_t n, char* to) {
  for (std::size_t i = 0; i < n; i += kLineChunk) std::memcpy(to + i, from + i, kLineChunk);
}

// What an empty LineText made by default points at: as many readable bytes
// as any line has.
inline constexpr char kNoText[kLineReadable] = {};

// A line's bytes where they lie: in a Line, in a buffer, or in a block of the
// input.
class LineText {
 public:
  constexpr LineText() = default;
  // REQUIRES: size <= kMaxLine, and the kLineChunk - 1 (15) bytes after
  // data + size and the first kLineReadable (80) bytes from data are
  // readable memory, whatever they hold: copies of the line move whole
  // chunks and read that far past its end, and the fast path reads its
  // columns before it knows the line's length (never using those bytes as
  // text). A Line, a buffer of kLineRoom bytes and the blocks of the line
  // reader all have them.
  constexpr LineText(const char* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return data_; }
  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(view()); }

  // The byte at 1-based column `col`; REQUIRES: 1 <= col <= size().
  unsigned char At(std::size_t col) const { return static_cast<unsigned char>(data_[col - 1]); }

  // Columns a to b (1-based, inclusive), as far as they exist.
  std::string_view Columns(std::size_t a, std::size_t b) const {
    if (a == 0 || a > size_ || b < a) return {};
    if (b > size_) b = size_;
    return {data_ + a - 1, b - a + 1};
  }
  // Columns a to the end of the line.
  std::string_view From(std::size_t a) const { return Columns(a, size_); }

  // True when columns a .. a+|k|-1 hold exactly the literal k.
  bool HasAt(std::size_t a, std::string_view k) const {
    return a >= 1 && size_ >= a - 1 + k.size() &&
           std::memcmp(data_ + a - 1, k.data(), k.size()) == 0;
  }

 private:
  const char* data_ = kNoText;
  std::size_t size_ = 0;
};

// Builds a line left to right in a buffer of kLineRoom bytes. Its end is kept
// in a register rather than in memory, where every byte stored would make
// the compiler load it again. A short piece goes in whole while the line is
// not full, and may run past kMaxLine into the buffer; size() cuts it. The
// test is a branch rather than a clamp of the end, so that a line of many
// pieces does not wait for one compare after each.
class LineWriter {
 public:
  explicit LineWriter(char* room, std::size_t used = 0) : start_(room), end_(room + used) {}

  std::size_t size() const { return Written() < kMaxLine ? Written() : kMaxLine; }
  LineText text() const { return {start_, size()}; }

  LineWriter& Put(std::string_view piece) {
    if (piece.size() <= kLineChunk) {
      if (Full()) return *this;
      if (!piece.empty()) std::memcpy(end_, piece.data(), piece.size());
      end_ += piece.size();
      return *this;
    }
    std::size_t n = piece.size() <= Left() ? piece.size() : Left();
    if (n != 0) std::memcpy(end_, piece.data(), n);
    end_ += n;
    return *this;
  }
  // A piece of at most 8 bytes held in an 8-byte array: one fixed store.
  LineWriter& Put(const char (&bytes)[8], std::size_t n) {
    if (Full()) return *this;
    std::memcpy(end_, bytes, 8);
    end_ += n;
    return *this;
  }
  LineWriter& Put(char c) {
    if (!Full()) *end_++ = c;
    return *this;
  }
  // Columns `col` to the end of `from`, a chunk at a time.
  LineWriter& PutFrom(LineText from, std::size_t col) {
    std::size_t n = Tail(from, col);
    CopyChunks(from.data() + col - 1, n, end_);
    end_ += n;
    return *this;
  }
  // The same, with every double quote made Pascal's quote.
  LineWriter& PutQuotedFrom(LineText from, std::size_t col) {
    std::size_t n = Tail(from, col);
    CopyReplacing(from.data() + col - 1, n, end_, '"', pascal::kQuote);
    end_ += n;
    return *this;
  }

 private:
  std::size_t Written() const { return static_cast<std::size_t>(end_ - start_); }
  bool Full() const { return Written() >= kMaxLine; }
  std::size_t Left() const { return Full() ? 0 : kMaxLine - Written(); }
  // How much of columns col.. of `from` still fits.
  std::size_t Tail(LineText from, std::size_t col) const {
    if (col == 0 || col > from.size()) return 0;
    std::size_t n = from.size() - (col - 1);
    return n <= Left() ? n : Left();
  }

  char* start_;
  char* end_;
};

// A line that owns its bytes.
class Line {
 public:
  Line() = default;
  explicit Line(std::string_view text) { Append(text); }
  // Copies move only the chunks in use: a line is usually far shorter than
  // its storage.
  Line(const Line& other) : size_(other.size_) { CopyChunks(other.buf_, size_, buf_); }
  Line& operator=(const Line& other) {
    if (this != &other) {
      size_ = other.size_;
      CopyChunks(other.buf_, size_, buf_);
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return buf_; }
  std::string_view view() const { return {buf_, size_}; }
  std::string str() const { return std::string(view()); }
  LineText text() const { return {buf_, size_}; }

  void Clear() { size_ = 0; }
  Line& Append(std::string_view piece) {
    size_ = LineWriter(buf_, size_).Put(piece).size();
    return *this;
  }
  void Assign(std::string_view text) {
    size_ = 0;
    Append(text);
  }

  // Building the line in place: write into room() with a LineWriter, then
  // take its size with Resize.
  char* room() { return buf_; }
  void Resize(std::size_t n) { size_ = n <= kMaxLine ? n : kMaxLine; }

 private:
  char buf_[kLineRoom];
  std::size_t size_ = 0;
};

inline bool operator==(const Line& a, const Line& b) { return a.view() == b.view(); }

}  // namespace kestrel
