// The decision between the DOS model and the LF model, from a first block.
#include "run/line_end_model.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// The decision read byte by byte, as the model is defined.
LineEnds ByteByByte(const std::string& block) {
  std::size_t crs = 0, lone_lfs = 0;
  for (std::size_t i = 0; i < block.size(); ++i) {
    crs += block[i] == '\r';
    lone_lfs += block[i] == '\n' && (i == 0 || block[i - 1] != '\r');
  }
  return lone_lfs > crs ? LineEnds::kLf : LineEnds::kDos;
}

// Blocks are looked at 64 bytes at a time: a CR LF split between two of
// them is still one line end, and every lone LF and CR counts wherever it
// lies, near a tie where one byte tips the decision.
TEST(LineEndModel, AgreesWithTheByteByByteRuleAcrossWindows) {
  uint32_t seed = 1;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  int lf_blocks = 0;
  for (std::size_t size : {63u, 64u, 65u, 127u, 128u, 129u, 200u, 1000u}) {
    for (int round = 0; round < 200; ++round) {
      std::string block(size, 'x');
      for (char& c : block) c = "\r\n\nxx"[next() % 5];
      for (std::size_t split = 63; split + 1 < size; split += 64) {
        if (next() % 2) block.replace(split, 2, "\r\n");
      }
      const LineEnds want = ByteByByte(block);
      lf_blocks += want == LineEnds::kLf;
      EXPECT_EQ(DecideLineEnds(block), want) << size << " " << round;
    }
  }
  EXPECT_GT(lf_blocks, 100) << "the blocks test both decisions";
  EXPECT_LT(lf_blocks, 1500) << "the blocks test both decisions";
}

}  // namespace
}  // namespace kestrel
