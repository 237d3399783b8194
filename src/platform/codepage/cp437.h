// Code page 437 as the terminal shows it. Every byte, control codes
// included, becomes a printable glyph, so no byte of a file name, a table or
// an input line can reach a terminal as a control or escape sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// The Unicode code point of the glyph for `byte`.
char32_t Cp437Glyph(unsigned char byte);

// Appends the glyph of `byte`: UTF-8 when `utf8`, else printable ASCII with
// "?" for every glyph outside it.
void AppendGlyph(std::string& out, unsigned char byte, bool utf8);

// A printable ASCII character that stands in for the glyph of `byte` where
// the console cannot show it: "-" and "|" for lines, "+" for corners and
// joints, "#" for shades and blocks, "." for dots, an accented letter's own
// letter, a look-alike sign for the rest; never "?" but for "?" itself.
char AsciiStandIn(unsigned char byte);

// The glyphs of every byte of `text`.
std::string GlyphText(std::string_view text, bool utf8);

// The glyphs of every byte of `text` in UTF-8, or else their ASCII stand-ins
// (AsciiStandIn): for what shows drawn text or names, where "?" would read
// as a field not found.
void AppendStandInText(std::string& out, std::string_view text, bool utf8);
std::string StandInText(std::string_view text, bool utf8);

}  // namespace kestrel
