#include "platform/files/wide_names.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(WideNames, EveryByteHasOneCharacterAndComesBack) {
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end the loop.
  for (int byte = 1; byte <= 0xFF; ++byte) {
    std::string dos(1, static_cast<char>(byte));
    std::u16string wide = WideFromDos(dos);
    ASSERT_EQ(wide.size(), 1u) << byte;
    if (byte < 0x80) {
      EXPECT_EQ(wide[0], static_cast<char16_t>(byte)) << "ASCII stands for itself";
    }
    std::string back;
    ASSERT_TRUE(DosFromWide(wide, &back)) << byte;
    EXPECT_EQ(back, dos) << byte;
  }
}

// A name code page 437 cannot spell is listed marked, one "?" for each
// character it lacks (one for a pair of units).
TEST(WideNames, CharactersOfCodePage437AndOthers) {
  struct Case {
    std::u16string wide;
    bool known;
    std::string dos;
    std::string marked;
  } cases[] = {
      {u"CAF\u00C9.PRG", true, "CAF\x90.PRG", "CAF\x90.PRG"},
      {u"\u00FCber\\\u00E4.dbf", true,
       "\x81"
       "ber\\\x84.dbf",
       "\x81"
       "ber\\\x84.dbf"},
      {u"\u2591\u03B1", true, "\xB0\xE0", "\xB0\xE0"},
      {u"", true, "", ""},
      {u"\u20AC.PRG", false, "", "?.PRG"},  // the euro sign is not in code page 437
      {u"A\u4E2D", false, "", "A?"},
      {u"CUS_BIL\u043A.PRG", false, "", "CUS_BIL?.PRG"},
      {u"\U0001F600\u00C9.PRG", false, "", "?\x90.PRG"},
  };
  for (const Case& c : cases) {
    std::string dos = "unchanged";
    EXPECT_EQ(DosFromWide(c.wide, &dos), c.known) << c.dos;
    EXPECT_EQ(dos, c.known ? c.dos : "unchanged") << c.dos;
    if (c.known) {
      EXPECT_EQ(WideFromDos(c.dos), c.wide) << c.dos;
    }
    EXPECT_EQ(DosFromWideMarked(c.wide), c.marked) << c.marked;
  }
}

}  // namespace
}  // namespace kestrel
