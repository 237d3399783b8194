/*
 * Turns code page 437 bytes into text that a terminal can show. Each byte first becomes a Unicode
 * code point through Cp437Glyph, and the two kinds of output part ways after that: AppendGlyph and
 * GlyphText write UTF-8 or fall back to "?", while AppendStandInText and StandInText write the
 * same UTF-8 or fall back to a look-alike ASCII character. The look-alikes come from a table built
 * once out of the same glyphs, so both kinds agree on what a byte shows.
 */
#include "platform/codepage/cp437.h"

#include <array>

namespace kestrel {
namespace {

// Glyphs of 0x00-0x1F; 0x00 shows as a blank.
constexpr char16_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                               0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                               0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                               0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Glyphs of 0x80-0xFF.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Stops at three bytes because the glyph tables hold char16_t values, so no code point passes
// 0xFFFF. For example, 0x00E9 becomes C3 A9 and 0x2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// No result is a control code: the lowest entry of kLow is 0x20 and the lowest of kHigh is 0xA0.
char32_t Cp437Glyph(unsigned char byte) {
  if (byte < 0x20) return kLow[byte];
  // Tested before the ASCII range below, which would otherwise return DEL itself, a control code.
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return kHigh[byte - 0x80];
}

void AppendGlyph(std::string& out, unsigned char byte, bool utf8) {
  char32_t cp = Cp437Glyph(byte);
  if (utf8) {
    AppendUtf8(out, cp);
  } else {
    // The test is on the glyph, not the byte: 0x00 passes as a space, while 0x01, whose glyph is
    // 0x263A, becomes "?".
    out.push_back(cp >= 0x20 && cp < 0x7F ? static_cast<char>(cp) : '?');
  }
}

namespace {

// Every glyph outside ASCII that is no line, corner, shade or block, and
// the letter or sign that stands in for it: an accented letter its own
// letter, so that no stand-in is "?", the mark of a field not found.
constexpr std::u32string_view kOtherGlyphs =
    U"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE"
    U"\u00EC\u00C4\u00C5\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6"
    U"\u00DC\u00A2\u00A3\u00A5\u20A7\u0192\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA"
    U"\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB\u03B1\u00DF\u0393\u03C0"
    U"\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229\u2261"
    U"\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u221A\u207F\u00B2\u00A0\u263A"
    U"\u263B\u2665\u2666\u2663\u2660\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
    U"\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F"
    U"\u2194\u25B2\u25BC\u2302";
constexpr std::string_view kOtherStandIns =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao~--%%!<>asGpSsutFOOd8fen=+><||/~ovn2 "
    "oo****ooooo***><|!PS-|^v><+-^v^";
// Catches a glyph without a partner, but not two entries in the wrong order.
static_assert(kOtherGlyphs.size() == kOtherStandIns.size());

char StandInOf(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
  // The straight lines must be picked out before the range test for "+", which covers them too:
  // 0x2502 gives "|", while the corner 0x2554 falls through to "+".
  if (cp == 0x2500 || cp == 0x2550) return '-';
  if (cp == 0x2502 || cp == 0x2551) return '|';
  if (cp > 0x2500 && cp < 0x2580) return '+';
  if ((cp >= 0x2580 && cp <= 0x2593) || cp == 0x25A0) return '#';
  if (cp == 0x00B7 || cp == 0x2219 || cp == 0x2022) return '.';
  const std::size_t at = kOtherGlyphs.find(cp);
  // A glyph that no group takes shows as "*", which keeps "?" free for its own meaning.
  return at == std::u32string_view::npos ? '*' : kOtherStandIns[at];
}

}  // namespace

char AsciiStandIn(unsigned char byte) {
  // Filled on the first call and only read afterwards; C++ makes the initialization of a local
  // static happen once even when threads race to it. Byte 0x82, for instance, has glyph 0x00E9 and
  // is stored as "e".
  static const std::array<char, 256> kTable = [] {
    std::array<char, 256> table{};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
      table[static_cast<std::size_t>(b)] = StandInOf(Cp437Glyph(static_cast<unsigned char>(b)));
    return table;
  }();
  return kTable[byte];
}

std::string GlyphText(std::string_view text, bool utf8) {
  std::string out;
  // One byte per character is the least needed; UTF-8 glyphs of two or three bytes make the string
  // grow further.
  out.reserve(text.size());
  for (char c : text) AppendGlyph(out, static_cast<unsigned char>(c), utf8);
  return out;
}

// Adds to what `out` already holds. Without UTF-8 each input byte gives exactly one character, so
// columns stay aligned.
void AppendStandInText(std::string& out, std::string_view text, bool utf8) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (utf8)
      AppendGlyph(out, b, true);
    else
      out += AsciiStandIn(b);
  }
}

std::string StandInText(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  AppendStandInText(out, text, utf8);
  return out;
}

}  // namespace kestrel
