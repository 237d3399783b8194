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

class Line {
 public:
  Line() = default;
  explicit Line(std::string_view text) { Append(text); }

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
    std::size_t room = kMaxLine - size_;
    std::size_t n = piece.size() < room ? piece.size() : room;
    if (n != 0) std::memcpy(buf_ + size_, piece.data(), n);
    size_ += n;
    return *this;
  }
  Line& Append(char c) { return Append(std::string_view(&c, 1)); }
  void Assign(std::string_view text) {
    size_ = 0;
    Append(text);
  }

 private:
  char buf_[kMaxLine];
  std::size_t size_ = 0;
};

inline bool operator==(const Line& a, const Line& b) { return a.view() == b.view(); }

}  // namespace kestrel
