// The Pascal that the translator writes, defined once: the names of the
// calls, each call's arguments by name, how they are joined, the prefix of
// a field's name and type, and the frame styles a BOX line may choose. The
// rules, the fast path and any reader of the translator's output take them
// from here.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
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

// An argument's place in a call, from 0: a type of its own, so that an
// argument is read by its name (kSayGetArgs.field) and never by a number.
struct ArgIndex {
  explicit constexpr ArgIndex(std::size_t at) : value(at) {}
  std::size_t value;
};

// The arguments of each call with arguments, named in the order they are
// written, and how many there are. Coordinates are the screen's: from 1,
// the column first.
struct AtArgs {
  ArgIndex col{0}, row{1}, text{2};
  std::size_t count = 3;
};
struct BoxArgs {
  ArgIndex left{0}, top{1}, right{2}, bottom{3}, style{4}, empty{5};  // empty: ''
  std::size_t count = 6;
};
struct SayGetArgs {
  ArgIndex col{0}, row{1}, prompt{2}, field{3}, type{4}, length{5}, decimals{6};
  std::size_t count = 7;
};
struct UseArgs {
  ArgIndex name{0}, record{1}, size{2};  // 'NAME', @NAME, SizeOf(NAME)
  std::size_t count = 3;
};
struct SelectArgs {
  ArgIndex area{0};
  std::size_t count = 1;
};
inline constexpr AtArgs kAtArgs{};
inline constexpr BoxArgs kBoxArgs{};
inline constexpr SayGetArgs kSayGetArgs{};
inline constexpr UseArgs kUseArgs{};
inline constexpr SelectArgs kSelectArgs{};

// Whether `written`, the arguments a writer puts in the order it puts them,
// are all `count` of its call in their order here: each writer proves its
// order with it.
constexpr bool WrittenInOrder(std::size_t count, std::initializer_list<ArgIndex> written) {
  std::size_t next = 0;
  for (ArgIndex arg : written) {
    if (arg.value != next++) return false;
  }
  return next == count;
}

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
