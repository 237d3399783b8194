// The code page 437 glyph of every byte, against the table as a terminal
// font shows it (row by row, 32 glyphs each), the two ways a glyph goes
// out (UTF-8, or printable ASCII with "?" for the rest) and the ASCII
// stand-in of every byte where the console cannot show its glyph.
#include "platform/codepage/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// UTF-8; 0x00 shows as a blank.
const char* const kGlyphRows[8] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",      // 0x00
    " !\"#$%&'()*+,-./0123456789:;<=>?",     // 0x20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",     // 0x40
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂",      // 0x60
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",      // 0x80
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",      // 0xa0
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",      // 0xc0
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"  // 0xe0, the last a no-break space
};

// The code point of the UTF-8 sequence at `at`, which is moved past it.
char32_t DecodeUtf8(const std::string& s, std::size_t& at) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  char32_t cp;
  if (b(at) < 0x80) {
    cp = b(at);
    at += 1;
  } else if (b(at) < 0xE0) {
    cp = (b(at) & 0x1Fu) << 6 | (b(at + 1) & 0x3Fu);
    at += 2;
  } else {
    cp = (b(at) & 0x0Fu) << 12 | (b(at + 1) & 0x3Fu) << 6 | (b(at + 2) & 0x3Fu);
    at += 3;
  }
  return cp;
}

TEST(Cp437, EveryByteHasTheGlyphOfTheCodePage) {
  for (int row = 0; row < 8; ++row) {
    const std::string glyphs = kGlyphRows[row];
    std::size_t at = 0;
    for (int i = 0; i < 32; ++i) {
      const auto byte = static_cast<unsigned char>(row * 32 + i);
      ASSERT_LT(at, glyphs.size());
      const char32_t want = DecodeUtf8(glyphs, at);
      EXPECT_EQ(static_cast<uint32_t>(Cp437Glyph(byte)), static_cast<uint32_t>(want))
          << "byte " << static_cast<int>(byte);
      // The UTF-8 form is that sequence, byte for byte.
      std::string out;
      AppendGlyph(out, byte, /*utf8=*/true);
      EXPECT_EQ(out, glyphs.substr(at - out.size(), out.size()))
          << "byte " << static_cast<int>(byte);
    }
    EXPECT_EQ(at, glyphs.size()) << "row " << row;
  }
}

// The ASCII stand-in of every byte, in the same rows: each run of lines,
// corners, shades and blocks, or dots is met at both of its edges; an
// accented letter is its letter, and only "?" itself is "?", the preview's
// mark of a field not found.
const char* const kStandInRows[8] = {
    " oo****.ooooo***><|!PS-|^v><+-^v",   // 0x00: the bullet is a dot
    " !\"#$%&'()*+,-./0123456789:;<=>?",  // 0x20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",  // 0x40
    "`abcdefghijklmnopqrstuvwxyz{|}~^",   // 0x60
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf",   // 0x80
    "aiounNao~--%%!<>###|++++++|+++++",   // 0xa0: the three shades from 0xb0
    "++++-++++++++-+++++++++++++#####",   // 0xc0
    "asGpSsutFOOd8fen=+><||/~o..vn2# ",   // 0xe0: the square is a block
};

TEST(Cp437, EveryByteHasItsAsciiStandIn) {
  for (int row = 0; row < 8; ++row) {
    const std::string want = kStandInRows[row];
    ASSERT_EQ(want.size(), 32u) << "row " << row;
    for (int i = 0; i < 32; ++i) {
      const auto byte = static_cast<unsigned char>(row * 32 + i);
      EXPECT_EQ(AsciiStandIn(byte), want[static_cast<std::size_t>(i)])
          << "byte " << static_cast<int>(byte);
    }
  }
}

TEST(Cp437, NoByteGoesOutAsAControlCode) {
  for (int byte = 0; byte < 256; ++byte) {
    for (bool utf8 : {true, false}) {
      std::string out;
      AppendGlyph(out, static_cast<unsigned char>(byte), utf8);
      ASSERT_FALSE(out.empty());
      for (char c : out) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u != 0x7F)
            << "byte " << byte << (utf8 ? " in UTF-8" : " in ASCII");
      }
      // Nor, in UTF-8, as a C1 control (U+0080 to U+009F).
      std::size_t at = 0;
      const char32_t cp = utf8 ? DecodeUtf8(out, at) : 0;
      EXPECT_FALSE(cp >= 0x80 && cp < 0xA0) << "byte " << byte;
    }
  }
}

TEST(Cp437, AsciiFormKeepsPrintableAsciiAndMarksTheRest) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"FOO.PRG", "FOO.PRG"},
      {"\x1b[2J", "?[2J"},
      {std::string("A\0B", 3), "A B"},
      {"\x07\x08\x0a\x0d", "????"},
      {"\x7f", "?"},
      {"\xda\xc4\xbf", "???"},
      {" ~", " ~"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlyphText(c.in, /*utf8=*/false), c.out) << c.out;
  EXPECT_EQ(GlyphText("\x1b\xda", /*utf8=*/true), "\u2190\u250c");
}

}  // namespace
}  // namespace kestrel
