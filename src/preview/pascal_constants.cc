/*
 * Works out the characters that a constant expression in Pascal text stands for.
 * PascalConstantText goes in through the base class's Whole; Term, overridden here, reads one
 * operand at at_: a bracket goes back to the base, a quote or # to Characters, and anything else
 * must be a call. Each reader moves at_ past what it took, and false from one of them means the
 * text is no such constant.
 */
#include "preview/pascal_constants.h"

#include "dbase/constant_text.h"
#include "dbase/text_scan.h"
#include "platform/ascii_case.h"
#include "preview/pascal_reader.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {
namespace {

class Constant final : public dbase::ConstantJoin {
 public:
  using ConstantJoin::ConstantJoin;

 private:
  // A string, then any strings and #n written against it: one constant.
  bool Characters(std::string& out) {
    // Term has already seen a quote or # here, so the first pass needs no test. 'A'#66'C' takes
    // three passes and gives ABC.
    do {
      const bool ok = text_[at_] == pascal::kQuote ? Quoted(out) : Control(out);
      if (!ok) return false;
    } while (at_ < text_.size() && (text_[at_] == pascal::kQuote || text_[at_] == '#'));
    return true;
  }
  bool Quoted(std::string& out) {
    for (std::size_t i = at_ + 1; i < text_.size(); ++i) {
      if (text_[i] != pascal::kQuote) {
        if (!Put(out, 1, text_[i])) return false;
        continue;
      }
      if (i + 1 < text_.size() && text_[i + 1] == pascal::kQuote) {
        if (!Put(out, 1, pascal::kQuote)) return false;
        ++i;
        continue;
      }
      at_ = i + 1;
      return true;
    }
    return false;  // not closed
  }
  // #n or #$hh.
  bool Control(std::string& out) {
    ++at_;
    const bool hex = at_ < text_.size() && text_[at_] == '$';
    if (hex) ++at_;
    const std::size_t start = at_;
    unsigned value = 0;
    // Stopping after four digits keeps value at 65535 or less, so it cannot overflow before the
    // test against 255. #$41 gives 4 * 16 + 1 = 65, an A.
    for (; at_ < text_.size() && at_ - start < 4; ++at_) {
      const char c = AsciiUpper(text_[at_]);
      const bool digit = c >= '0' && c <= '9';
      if (!digit && !(hex && c >= 'A' && c <= 'F')) break;
      value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit ? c - '0' : c - 'A' + 10);
    }
    return at_ > start && value <= 255 && Put(out, 1, static_cast<char>(value));
  }
  bool Term(std::string& out) override {
    Blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '(') return Bracketed(out);
    if (c == pascal::kQuote || c == '#') return Characters(out);
    return Call(out);
  }
  // Chr(n) and StringOfChar(c, n), and dBASE's SPACE(n) and REPLICATE(c, n)
  // as the translator copies them.
  bool Call(std::string& out) {
    std::size_t end = at_;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    const std::string_view name = text_.substr(at_, end - at_);
    at_ = end;
    if (name.empty() || !Take('(')) return false;
    // Copied from dBASE, they may be cut to four letters as dBASE allows.
    const bool replicate =
        dbase::IsKeyword(name, "REPLICATE") || AsciiUpper(name) == "STRINGOFCHAR";
    std::string repeated;
    if (replicate && !(Sum(repeated) && Take(','))) return false;
    // The count is an integer literal and holds no bracket, so the next ) is the call's own.
    const std::size_t close = text_.find(')', at_);
    if (close == std::string_view::npos) return false;
    const std::optional<int> n = ReadInteger(text_.substr(at_, close - at_));
    at_ = close + 1;
    if (!n || *n < 0) return false;
    const auto times = static_cast<std::size_t>(*n);
    if (AsciiUpper(name) == "CHR") return *n <= 255 && Put(out, 1, static_cast<char>(*n));
    if (dbase::IsKeyword(name, "SPACE")) return Put(out, times, ' ');
    // The full length is checked before the first copy, so a result that would be too long adds
    // nothing to out.
    if (!replicate || out.size() + times * repeated.size() > dbase::kMaxConstant) return false;
    for (std::size_t i = 0; i < times && !repeated.empty(); ++i) out += repeated;
    return true;
  }
};

}  // namespace

std::optional<std::string> PascalConstantText(std::string_view text) {
  return Constant(text).Whole();
}

}  // namespace kestrel::screens
