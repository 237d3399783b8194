#include "dbase/constant_text.h"

#include "dbase/literals.h"
#include "dbase/text_scan.h"

namespace kestrel::dbase {
namespace {

class Constant final : public ConstantJoin {
 public:
  using ConstantJoin::ConstantJoin;

 private:
  bool Term(std::string& out) override {
    Blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '(') return Bracketed(out);
    if (StringClose(c) != 0) {
      const std::size_t end = SkipString(text_, at_);
      if (text_[end - 1] != StringClose(c) || end - at_ < 2) return false;  // not closed
      if (out.size() + (end - at_ - 2) > kMaxConstant) return false;
      out.append(text_.substr(at_ + 1, end - at_ - 2));
      at_ = end;
      return true;
    }
    return Call(out);
  }
  // CHR(n), SPACE(n) or REPLICATE(c, n).
  bool Call(std::string& out) {
    const std::string_view name = LeadingName(text_.substr(at_));
    at_ += name.size();
    if (name.empty() || !Take('(')) return false;
    std::string repeated;
    if (IsKeyword(name, "REPLICATE") && !(Sum(repeated) && Take(','))) return false;
    const std::optional<int> n = Count();
    if (!n || *n < 0) return false;
    const auto times = static_cast<std::size_t>(*n);
    if (IsKeyword(name, "CHR")) {
      if (*n > 255 || !Put(out, 1, static_cast<char>(*n))) return false;
    } else if (IsKeyword(name, "SPACE")) {
      if (!Put(out, times, ' ')) return false;
    } else if (IsKeyword(name, "REPLICATE")) {
      if (out.size() + times * repeated.size() > kMaxConstant) return false;
      for (std::size_t i = 0; i < times && !repeated.empty(); ++i) out += repeated;
    } else {
      return false;
    }
    return true;
  }
  // The arithmetic of literals up to the call's closing bracket, moved past.
  std::optional<int> Count() {
    const std::size_t start = at_;
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '(') ++depth;
      if (c == ')' && depth-- == 0) break;
    }
    if (at_ >= text_.size()) return std::nullopt;
    const std::optional<int> n = LiteralArithmetic(text_.substr(start, at_ - start));
    ++at_;
    return n;
  }
};

}  // namespace

std::optional<std::string> ConstantJoin::Whole() {
  std::string out;
  if (!Sum(out)) return std::nullopt;
  Blanks();
  if (at_ != text_.size()) return std::nullopt;
  return out;
}

void ConstantJoin::Blanks() {
  while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
}

bool ConstantJoin::Take(char c) {
  Blanks();
  if (at_ >= text_.size() || text_[at_] != c) return false;
  ++at_;
  return true;
}

bool ConstantJoin::Sum(std::string& out) {
  if (++depth_ > kMaxBrackets) return false;
  bool ok = Term(out);
  while (ok && Take('+')) ok = Term(out);
  --depth_;
  return ok;
}

bool ConstantJoin::Bracketed(std::string& out) {
  ++at_;
  return Sum(out) && Take(')');
}

bool ConstantJoin::Put(std::string& out, std::size_t times, char c) {
  if (out.size() + times > kMaxConstant) return false;
  out.append(times, c);
  return true;
}

std::optional<std::string> ConstantText(std::string_view text) { return Constant(text).Whole(); }

}  // namespace kestrel::dbase
