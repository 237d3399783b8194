// The decision between the DOS model and the LF model, from a first block.
#include "run/line_end_model.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(LineEndModel, LoneLfsMustOutnumberCrs) {
  const struct {
    const char* what;
    std::string block;
    LineEnds model;
  } cases[] = {
      {"empty", "", LineEnds::kDos},
      {"no line end", "READ", LineEnds::kDos},
      {"CR LF", "A\r\nB\r\n", LineEnds::kDos},
      {"CR alone", "A\rB\r", LineEnds::kDos},
      {"LF alone", "A\nB\n", LineEnds::kLf},
      {"an LF at the very start is lone", "\n", LineEnds::kLf},
      {"an LF after CR is no lone LF", "\r\n\r\n\n", LineEnds::kDos},
      {"one stray LF among CR LF", "* A\nB\r\nC\r\n", LineEnds::kDos},
      {"one stray CR among LFs", "A\rB\nC\nD\n", LineEnds::kLf},
      {"a tie stays DOS", "A\nB\r", LineEnds::kDos},
      {"LF CR is a lone LF and a CR", "\n\r", LineEnds::kDos},
      {"a block ending in CR", "\n\n\r", LineEnds::kLf},
      {"NUL bytes count as nothing", std::string("\0\n\0", 3), LineEnds::kLf},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideLineEnds(c.block), c.model) << c.what;
}

}  // namespace
}  // namespace kestrel
