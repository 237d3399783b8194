// The pieces that copy a text with bytes replaced, at every length around
// the 16 bytes they copy at a time and with the replaced bytes at either
// end of a chunk.
#include "freeform/pascal_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace kestrel::freeform {
namespace {

TEST(PascalPieces, QuoteRuleAndCommentReplaceEveryByteAtAnyLength) {
  EXPECT_EQ(QuoteRule("? \"a\" + 'b'"), "? 'a' + 'b'");
  EXPECT_EQ(Comment(" x = \"}\" "), "{ x = ')' }");
  for (const std::size_t size :
       std::array<std::size_t, 10>{0, 1, 15, 16, 17, 31, 32, 33, 47, 200}) {
    for (std::size_t at : {std::size_t{0}, size / 2, size - 1, size - 16}) {
      std::string text(size, 'x');
      for (std::size_t i = 0; i < size; i += 7) text[i] = '"';
      for (std::size_t i = 3; i < size; i += 11) text[i] = '}';
      if (at < size) text[at] = '"';
      std::string quoted = text, commented = text;
      std::replace(quoted.begin(), quoted.end(), '"', '\'');
      std::replace(commented.begin(), commented.end(), '"', '\'');
      std::replace(commented.begin(), commented.end(), '}', ')');
      EXPECT_EQ(QuoteRule(text), quoted) << size << " " << at;
      EXPECT_EQ(Comment(text), "{" + commented + "}") << size << " " << at;
    }
  }
}

}  // namespace
}  // namespace kestrel::freeform
