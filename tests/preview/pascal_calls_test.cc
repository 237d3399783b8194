// The one reader of screen calls, on the translator's lines and on a
// hand-finished Pascal source.
#include "preview/pascal_calls.h"

#include <gtest/gtest.h>

namespace kestrel::screens {
namespace {

struct ReadCase {
  Reading reading;
  std::string line;
  std::vector<CallKind> kinds;
  std::vector<std::string> first_args;
};

constexpr Reading kOut = Reading::kTranslatorOutput;
constexpr Reading kSrc = Reading::kPascalSource;

TEST(PascalCallReader, ReadsTheCallsOfALine) {
  const ReadCase cases[] = {
      {kOut, "AT(11,  6, 'Name:');", {CallKind::kAt}, {"11", "6", "'Name:'"}},
      // A comment line the SAY rule rewrote: the brace is part of the text.
      {kOut, "AT(11,  6, 'x'});", {CallKind::kAt}, {"11", "6", "'x'}"}},
      // A SAY expression is copied as it stands: commas, quotes and brackets
      // in it do not end it.
      {kOut, "AT(11,  6, 'it's, (a);", {CallKind::kAt}, {"11", "6", "'it's, (a"}},
      {kOut, "AT(11,  6, x PICTURE '@!'", {CallKind::kAt}, {"11", "6", "x PICTURE '@!'"}},
      {kOut,
       "Box( 6,  3, 61, 11, SingleLine, '');",
       {CallKind::kBox},
       {"6", "3", "61", "11", "SingleLine", "''"}},
      {kOut,
       "SayGet(31,  7, '', _CUSTNO    , _LI,   5,   0);",
       {CallKind::kSayGet},
       {"31", "7", "''", "_CUSTNO", "_LI", "5", "0"}},
      {kOut, "ClrScr;", {CallKind::kClrScr}, {}},
      {kOut, "ReadGets;", {CallKind::kReadGets}, {}},
      // Only what the translator writes: at the start, in its case.
      {kOut, "  AT(1, 1, 'x');", {}, {}},
      {kOut, "at(1, 1, 'x');", {}, {}},
      {kOut, "ATTACH(1, 1);", {}, {}},
      {kOut, "ClrScr; x", {}, {}},
      {kOut, "{* AT(1, 1, 'x');}", {}, {}},
      // A hand-finished source: any case, indented, several statements.
      {kSrc, "  at(1, 1, 'x'); CLRSCR;", {CallKind::kAt, CallKind::kClrScr}, {"1", "1", "'x'"}},
      {kSrc, "AT (1, 1, Copy(s, 1, 3));", {CallKind::kAt}, {"1", "1", "Copy(s, 1, 3)"}},
      {kSrc, "AT(1, 1, 'a;b'); // AT(9, 9, 'z');", {CallKind::kAt}, {"1", "1", "'a;b'"}},
      {kSrc, "{AT(1, 1, 'x');}", {}, {}},
      {kSrc, "(* AT(1, 1, 'x'); *) AT(2, 2, 'y');", {CallKind::kAt}, {"2", "2", "'y'"}},
      {kSrc, "AT(1, 1, '{not a comment}');", {CallKind::kAt}, {"1", "1", "'{not a comment}'"}},
      {kSrc, "WriteLn('AT(1, 1, x)');", {}, {}},
  };
  for (const ReadCase& c : cases) {
    PascalCallReader reader(c.reading);
    const std::vector<PascalCall> calls = reader.Read(c.line);
    ASSERT_EQ(calls.size(), c.kinds.size()) << c.line;
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, c.kinds[i]) << c.line;
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].args, c.first_args) << c.line;
    }
  }
}

TEST(PascalCallReader, CommentsSpanLinesInASource) {
  PascalCallReader reader(kSrc);
  EXPECT_TRUE(reader.Read("{ the header block").empty());
  EXPECT_TRUE(reader.Read("AT(1, 1, 'x');").empty());
  EXPECT_EQ(reader.Read("} AT(2, 2, 'y');").size(), 1u);
  EXPECT_TRUE(reader.Read("(* AT(1, 1, 'x');").empty());
  EXPECT_TRUE(reader.Read("AT(1, 1, 'x'); *)").empty());
  EXPECT_EQ(reader.Read("AT(3, 3, 'z');").size(), 1u);
}

TEST(PascalCallReader, LiteralsAndNumbers) {
  const std::pair<std::string, std::optional<std::string>> quoted[] = {
      {"'abc'", "abc"},         {" 'It''s' ", "It's"},     {"''", ""},
      {"'It's'", std::nullopt}, {"'a' + b", std::nullopt}, {"x", std::nullopt},
      {"'open", std::nullopt},
  };
  for (const auto& [text, want] : quoted) EXPECT_EQ(ReadQuoted(text), want) << text;
  const std::pair<std::string, std::optional<int>> numbers[] = {
      {" 6", 6},
      {"100", 100},
      {"-8", -8},
      {"+ 5", 5},
      {"", std::nullopt},
      {"x+1", std::nullopt},
      {"1e3", std::nullopt},
      {"123456789012", 99999},
  };
  for (const auto& [text, want] : numbers) EXPECT_EQ(ReadInteger(text), want) << text;
}

}  // namespace
}  // namespace kestrel::screens
