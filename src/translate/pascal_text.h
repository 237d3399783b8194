// The Pascal that the translator writes, defined once: the names of the
// calls, how their arguments are joined, the prefix of a field's name and
// type, and the frame styles a BOX line may choose. The rules, the short
// way and any reader of the translator's output take them from here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrel::pascal {

inline constexpr std::string_view kAt = "AT";
inline constexpr std::string_view kBox = "Box";
inline constexpr std::string_view kSayGet = "SayGet";
inline constexpr std::string_view kClrScr = "ClrScr";
inline constexpr std::string_view kReadGets = "ReadGets";
inline constexpr std::string_view kUse = "Use";
inline constexpr std::string_view kSelect = "Select";
// Use passes its table's record by address and its size.
inline constexpr char kAddressOf = '@';
inline constexpr std::string_view kSizeOf = "SizeOf";

inline constexpr char kOpen = '(';
inline constexpr std::string_view kArgSeparator = ", ";
// What ends a call with arguments, and a call without.
inline constexpr std::string_view kCallEnd = ");";
inline constexpr char kStatementEnd = ';';
// A string literal's quote, and the empty string a Box and a SayGet pass.
inline constexpr char kQuote = '\'';
inline constexpr std::string_view kEmptyString = "''";
// A comment line's braces.
inline constexpr std::string_view kCommentOpen = "{";
inline constexpr std::string_view kCommentClose = "}";
// Put before a field's name and before its type code in a SayGet call.
inline constexpr char kFieldPrefix = '_';

// The calls without arguments, whole.
inline constexpr std::string_view kClrScrStatement = "ClrScr;";
inline constexpr std::string_view kReadGetsStatement = "ReadGets;";
static_assert(kClrScrStatement.substr(0, kClrScr.size()) == kClrScr &&
                  kClrScrStatement.size() == kClrScr.size() + 1 &&
                  kClrScrStatement.back() == kStatementEnd,
              "ClrScr; is the name and the end of a statement");
static_assert(kReadGetsStatement.substr(0, kReadGets.size()) == kReadGets &&
                  kReadGetsStatement.size() == kReadGets.size() + 1 &&
                  kReadGetsStatement.back() == kStatementEnd,
              "ReadGets; is the name and the end of a statement");

// A frame style: the character at a BOX line's frame column that chooses
// it, the name the Box call passes, and the eight code page 437 glyphs it
// draws in dBASE order (top-left corner, top side, top-right corner, right
// side, bottom-right, bottom, bottom-left, left side).
struct FrameStyle {
  unsigned char frame_char;
  std::string_view name;
  std::string_view glyphs;
};

inline constexpr std::array<FrameStyle, 3> kFrameStyles = {{
    {218, "SingleLine", "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3"},
    {201, "DoubleLine", "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA"},
    {32, "NoLine", "        "},
}};

// The style a frame character chooses; null for any other character.
constexpr const FrameStyle* StyleOfFrameChar(unsigned char frame_char) {
  for (const FrameStyle& style : kFrameStyles) {
    if (style.frame_char == frame_char) return &style;
  }
  return nullptr;
}

}  // namespace kestrel::pascal
