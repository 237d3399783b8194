// A line of text: 0 to 255 bytes of code page 437, held in place so that the
// per-line work of a run never touches the heap. Every append keeps at most
// kMaxLine bytes; whatever would go beyond is dropped, the last pieces first.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::size_t kMaxLine = 255;
// Copies move whole chunks of this size: the storage of a line is a whole
// number of them, and a block that a line is taken from has this much room
// beyond its last byte. Bytes beyond the end of a line are copied along,
// never read as text.
inline constexpr std::size_t kLineChunk = 16;

class Line {
 public:
  Line() = default;
  explicit Line(std::string_view text) { Append(text); }
  // Copies move only the chunks in use: a line is usually far shorter than
  // its storage, and it is copied several times on its way through a run.
  Line(const Line& other) : size_(other.size_) { CopyChunks(other.buf_, size_); }
  Line& operator=(const Line& other) {
    if (this != &other) {
      size_ = other.size_;
      CopyChunks(other.buf_, size_);
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return buf_; }
  char* data() { return buf_; }
  std::string_view view() const { return {buf_, size_}; }
  std::string str() const { return std::string(view()); }

  // The byte at 1-based column `col`; REQUIRES: 1 <= col <= size().
  unsigned char At(std::size_t col) const {
    return static_cast<unsigned char>(buf_[col - 1]);
  }

  // Columns a to b (1-based, inclusive), as far as they exist.
  std::string_view Columns(std::size_t a, std::size_t b) const {
    if (a == 0 || a > size_ || b < a) return {};
    if (b > size_) b = size_;
    return {buf_ + a - 1, b - a + 1};
  }
  // Columns a to the end of the line.
  std::string_view From(std::size_t a) const { return Columns(a, size_); }

  // True when columns a .. a+|k|-1 hold exactly the literal k.
  bool HasAt(std::size_t a, std::string_view k) const {
    return a >= 1 && size_ >= a - 1 + k.size() &&
           std::memcmp(buf_ + a - 1, k.data(), k.size()) == 0;
  }

  void Clear() { size_ = 0; }
  Line& Append(std::string_view piece) {
    if (piece.size() <= kLineChunk) {
      // A short piece (every literal one) goes in without a test: the
      // storage has room for it beyond kMaxLine, and the size is cut after.
      if (!piece.empty()) std::memcpy(buf_ + size_, piece.data(), piece.size());
      size_ += piece.size();
      if (size_ > kMaxLine) size_ = kMaxLine;
      return *this;
    }
    std::size_t n = piece.size() <= kMaxLine - size_ ? piece.size() : kMaxLine - size_;
    if (n != 0) std::memcpy(buf_ + size_, piece.data(), n);
    size_ += n;
    return *this;
  }
  // Append(src.From(col)), a chunk at a time.
  Line& AppendFrom(const Line& src, std::size_t col) {
    if (col == 0 || col > src.size_) return *this;
    std::size_t n = src.size_ - (col - 1);
    if (n > kMaxLine - size_) n = kMaxLine - size_;
    for (std::size_t i = 0; i < n; i += kLineChunk) {
      std::memcpy(buf_ + size_ + i, src.buf_ + col - 1 + i, kLineChunk);
    }
    size_ += n;
    return *this;
  }
  Line& Append(char c) { return Append(std::string_view(&c, 1)); }
  void Assign(std::string_view text) {
    size_ = 0;
    Append(text);
  }
  // Assign, from text whose storage goes on for kLineChunk - 1 bytes or
  // more beyond its end.
  void AssignPadded(std::string_view text) {
    size_ = text.size() < kMaxLine ? text.size() : kMaxLine;
    CopyChunks(text.data(), size_);
  }
  // Becomes a copy of `from` (which may be this line) with every `what`
  // replaced by `with`, a chunk at a time and without a branch per byte.
  void AssignReplacing(const Line& from, char what, char with) {
    using Chunk = signed char __attribute__((vector_size(kLineChunk)));
    const auto w = static_cast<signed char>(what);
    const auto flip = static_cast<signed char>(what ^ with);
    size_ = from.size_;
    for (std::size_t i = 0; i < size_; i += kLineChunk) {
      Chunk c;
      std::memcpy(&c, from.buf_ + i, kLineChunk);
      c ^= (c == w) & flip;
      std::memcpy(buf_ + i, &c, kLineChunk);
    }
  }

 private:
  void CopyChunks(const char* from, std::size_t n) {
    for (std::size_t i = 0; i < n; i += kLineChunk) std::memcpy(buf_ + i, from + i, kLineChunk);
  }

  // Whole chunks, and one more: room for a short piece or the last chunk of
  // a copy that starts at any column.
  char buf_[(kMaxLine + kLineChunk - 1) / kLineChunk * kLineChunk + kLineChunk];
  std::size_t size_ = 0;
};

inline bool operator==(const Line& a, const Line& b) { return a.view() == b.view(); }

}  // namespace kestrel
