/*
 * Pins the header comment to its exact bytes, so that a change of wording, spacing or line ends
 * fails here.
 */
#include "run/header_block.h"

#include <gtest/gtest.h>

#include "support/header_bytes.h"

namespace kestrel {
namespace {

std::string Block(const std::string& name) { return testing::HeaderBytes(name); }

TEST(HeaderBlock, ByteForByte) {
  const std::string expected =
      "{\r\n ***\r\n *** FOO.PAS\r\n *** \"Stripped\" by KESTREL V01.00\r\n ***\r\n\r\n"
      " Modifications:\r\n\r\n"
      " 1.  Modify or remove excess UI template code.\r\n"
      " 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)\r\n"
      " 3.  Include proper Topaz data structure code.\r\n"
      " 4.  Place With ... Do around SayGet section.\r\n\r\n"
      " No further modification clues.\r\n}\r\n\r\n";
  EXPECT_EQ(Block("FOO.PAS"), expected);
  // The name appears once, so the size is 316 plus its length: 316 + 7 = 323 for FOO.PAS.
  EXPECT_EQ(Block("FOO.PAS").size(), 323u);
  EXPECT_EQ(Block("").size(), 316u);
  EXPECT_EQ(HeaderLines("x")[3].size(), 33u);
  EXPECT_EQ(HeaderLines("C:\\OUT\\FOO.PAS")[2], " *** C:\\OUT\\FOO.PAS");
}

}  // namespace
}  // namespace kestrel
