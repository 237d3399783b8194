// What a constant expression of characters shows, worked out as dBASE
// works it out: string literals, CHR(n), SPACE(n) and REPLICATE(c, n) of
// literals (n any arithmetic of literals), in brackets or not, joined by
// +. Anything that only the run knows is no constant.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::dbase {

inline constexpr std::size_t kMaxConstant = 4096;

// The characters, or none where the text is no such constant or would
// show more than kMaxConstant of them.
std::optional<std::string> ConstantText(std::string_view text);

// A join of terms by + read by recursive descent, brackets to a bounded
// depth, of at most kMaxConstant characters: the reading of constants in
// dBASE and in Pascal, which differ in their terms alone.
class ConstantJoin {
 public:
  explicit ConstantJoin(std::string_view text) : text_(text) {}
  virtual ~ConstantJoin() = default;
  // The join's characters; none where the text is anything else.
  std::optional<std::string> Whole();

 protected:
  // One term at the cursor, blanks skipped, its characters put to `out`.
  virtual bool Term(std::string& out) = 0;
  void Blanks();
  bool Take(char c);
  // A join, or a join in brackets where the cursor is at "(".
  bool Sum(std::string& out);
  bool Bracketed(std::string& out);
  static bool Put(std::string& out, std::size_t times, char c);

  std::string_view text_;
  std::size_t at_ = 0;

 private:
  int depth_ = 0;
};

}  // namespace kestrel::dbase
