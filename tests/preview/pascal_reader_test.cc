// The one reader of screen calls, on the translator's own lines and on
// hand-finished Pascal.
#include "preview/pascal_reader.h"

#include <gtest/gtest.h>

#include "support/fixed_tables.h"
#include "translate/convert_line.h"

namespace kestrel::screens {
namespace {

using Kind = PascalEvent::Kind;

// The events of a source given as lines, each with its line number.
std::vector<PascalEvent> ReadAll(const std::vector<std::string>& lines) {
  // One reader takes the whole source, because a comment, a call's arguments and the nesting of
  // routines can all run past a line's end. A new reader for each line would lose them.
  PascalReader reader;
  std::vector<PascalEvent> out;
  int n = 0;
  for (const std::string& line : lines) {
    for (PascalEvent& e : reader.Line(++n, line)) out.push_back(std::move(e));
  }
  // Only here can the reader know that no line follows: a source that ends inside "AT(1, 1," is
  // reported now, after the events of the lines before it.
  for (PascalEvent& e : reader.Finish()) out.push_back(std::move(e));
  return out;
}

// Keeps the calls alone, in source order. Headings, body ends and lines not understood are
// dropped, so an empty result says that no call was read, not that there was no event.
std::vector<CallKind> Calls(const std::vector<PascalEvent>& events) {
  std::vector<CallKind> kinds;
  for (const PascalEvent& e : events) {
    if (e.kind == Kind::kCall) kinds.push_back(e.call.kind);
  }
  return kinds;
}

// Each rule's real output, as the translator writes it, read back: a change
// of the output's form that the reader does not follow fails here.
TEST(PascalReader, ReadsEveryCallTheTranslatorWrites) {
  // The GET case below shows these values again: type N with 7 and 2 comes back as _R, 7, 2.
  testing::FixedTables table('N', 7, 2);
  struct Case {
    std::string program_line;
    CallKind kind;
    std::vector<std::string> args;
  };
  // dBASE gives the row first and counts from 0, the Pascal gives the column first and counts from
  // 1. So @ 05,10 reads back as 11, 6, and the box 02,05,10,60 as left 6, top 3, right 61, bottom
  // 11.
  const Case cases[] = {
      {"@ 05,10 SAY \"Name:\"", CallKind::kAt, {"11", "6", "'Name:'"}},
      {"@ 99,99 SAY x", CallKind::kAt, {"100", "100", "x"}},
      {"@ 05,10 SAY x PICTURE \"@!\"", CallKind::kAt, {"11", "6", "x PICTURE '@!'"}},
      {"*05,10 SAY \"x\"", CallKind::kAt, {"11", "6", "'x'}"}},
      {"@ 02,05,10,60 BOX \"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3 \"",
       CallKind::kBox,
       {"6", "3", "61", "11", "SingleLine", "''"}},
      {"@ 02,05,10,60 BOX \"\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA \"",
       CallKind::kBox,
       {"6", "3", "61", "11", "DoubleLine", "''"}},
      {"@ 02,05,10,60 BOX \"         \"", CallKind::kBox, {"6", "3", "61", "11", "NoLine", "''"}},
      {"@ 06,30 GET BALANCE", CallKind::kSayGet, {"31", "7", "''", "_BALANCE", "_R", "7", "2"}},
      {"CLEAR", CallKind::kClrScr, {}},
      {"READ", CallKind::kReadGets, {}},
  };
  for (const Case& c : cases) {
    // A new translator for each case, so that nothing from an earlier line can change this one's
    // output.
    LineTranslator translator(table, DecimalSeparator::kPoint);
    const std::string out(translator.ConvertLine(Line(c.program_line)).view());
    const std::vector<PascalEvent> events = ReadAll({out});
    // An ASSERT, as the lines below index events[0]. It ends the whole test, so the cases after a
    // failing one are not run.
    ASSERT_EQ(events.size(), 1u) << out;
    EXPECT_EQ(events[0].kind, Kind::kCall) << out;
    EXPECT_EQ(events[0].call.kind, c.kind) << out;
    EXPECT_EQ(events[0].call.args, c.args) << out;
  }
}

// Where each call the translator writes draws, read by its arguments'
// names: the dBASE line's place, counted from 0 with the row first, on the
// screen. A place that is no number is none.
TEST(PascalReader, PlacesEachCallWhereItsDbaseLineSays) {
  testing::FixedTables table('C', 8, 0);
  struct Case {
    std::string program_line;
    // Empty for a call without coordinates, such as the ClrScr that CLEAR becomes.
    std::optional<DbasePlace> place;
    std::optional<DbasePlace> corner;  // a Box's bottom right
  };
  const Case cases[] = {
      {"@ 05,10 SAY \"Name:\"", DbasePlace{.row = 5, .col = 10}, {}},
      {"@ 24,79 SAY x", DbasePlace{.row = 24, .col = 79}, {}},
      {"@ 02,05,10,60 BOX \"         \"", DbasePlace{.row = 2, .col = 5},
       DbasePlace{.row = 10, .col = 60}},
      {"@ 06,30 GET NAME", DbasePlace{.row = 6, .col = 30}, {}},
      {"CLEAR", {}, {}},
  };
  for (const Case& c : cases) {
    LineTranslator translator(table, DecimalSeparator::kPoint);
    const std::string out(translator.ConvertLine(Line(c.program_line)).view());
    const std::vector<PascalEvent> events = ReadAll({out});
    ASSERT_EQ(events.size(), 1u) << out;
    const PascalCall& call = events[0].call;
    // The expected place goes through OnScreen, so that both sides count alike. For a Box this is
    // the top left corner; the bottom right one is checked below.
    EXPECT_EQ(CallPlace(call), c.place ? std::optional(OnScreen(*c.place)) : std::nullopt) << out;
    if (c.corner) {
      // The column's argument is named before the row's: right is 61 and bottom is 11 for dBASE's
      // row 10, column 60.
      EXPECT_EQ(ReadPlace(call, pascal::kBoxArgs.right, pascal::kBoxArgs.bottom),
                OnScreen(*c.corner))
          << out;
    }
  }
  // One coordinate that is a name is enough to leave the call without a place, be it the column
  // (c) or the row (r). The call itself must still be read.
  for (const std::string source : {"AT(c, 6, 'x');", "Box(1, r, 9, 9, SingleLine, '');"}) {
    const std::vector<PascalEvent> events = ReadAll({source});
    ASSERT_EQ(events.size(), 1u) << source;
    EXPECT_EQ(CallPlace(events[0].call), std::nullopt) << source;
  }
}

TEST(PascalReader, FindsCallsWhereverAStatementMayStand) {
  // The first group puts calls after begin, then, else, do, a case label, repeat and a semicolon,
  // with or without a semicolon behind them, and splits two of them over lines.
  const std::pair<std::vector<std::string>, std::vector<CallKind>> cases[] = {
      {{"begin AT(1, 1, 'x'); ClrScr end;"}, {CallKind::kAt, CallKind::kClrScr}},
      {{"if ok then at(1, 1, 'x') else CLRSCR;"}, {CallKind::kAt, CallKind::kClrScr}},
      {{"for i := 1 to 3 do AT(i, 1, 'x');"}, {CallKind::kAt}},
      {{"with Rec do SayGet(1, 2, '', _A, _S, 3, 0);"}, {CallKind::kSayGet}},
      {{"case k of 1: ReadGets; end;"}, {CallKind::kReadGets}},
      {{"repeat ReadGets until done;"}, {CallKind::kReadGets}},
      {{"AT(1,", "   2, 'split');"}, {CallKind::kAt}},
      {{"Box(1, 1, 10, 5, { a style } SingleLine,", "(* none *) '');"}, {CallKind::kBox}},
      {{"AT (1, 1, Copy(s, 1, 3));"}, {CallKind::kAt}},
      // No statement: a comment, a string, a declaration, a field, a name
      // that only begins like a call.
      {{"{ AT(1, 1, 'x'); }"}, {}},
      {{"(* AT(1, 1, 'x');", "  AT(1, 1, 'y'); *)"}, {}},
      {{"// AT(1, 1, 'x');"}, {}},
      {{"WriteLn('AT(1, 1, x)');"}, {}},
      {{"procedure AT(c, r: Integer; s: string);"}, {}},
      {{"x := Screen.AT(1, 1, 'x');"}, {}},
      {{"ATTACH(1, 1);"}, {}},
  };
  for (const auto& [lines, kinds] : cases) EXPECT_EQ(Calls(ReadAll(lines)), kinds) << lines[0];
}

TEST(PascalReader, ArgumentsAcrossLinesAndCommentsAndQuotes) {
  const std::vector<PascalEvent> events = ReadAll({"  at(1, { col } 2,", "  'It''s, (a)' + 'b');"});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].line, 1);
  // The comment and the blanks around an argument are gone, while a literal keeps its doubled
  // apostrophe and its quotes. ReadQuoted undoes those and joins the two parts.
  EXPECT_EQ(events[0].call.args, (std::vector<std::string>{"1", "2", "'It''s, (a)' + 'b'"}));
  EXPECT_EQ(ReadQuoted(CallArg(events[0].call, pascal::kAtArgs.text)), "It's, (a)b");
}

// A variable or a record that bears a call's name is no call.
TEST(PascalReader, ANameAssignedOrIndexedIsNoCall) {
  const std::vector<PascalEvent> events = ReadAll({
      "AT := 5;",
      "at[1] := 2; Box.left := 3;",
      "ClrScr := False;",
      "AT(1, 2, 'x');",
  });
  // A count of one also shows that the first three lines are not reported as calls that could not
  // be understood.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::kCall);
  EXPECT_EQ(events[0].line, 4);
}

TEST(PascalReader, HeadingsStartScreens) {
  const std::vector<PascalEvent> events =
      ReadAll({"procedure Calc;", "PROCEDURE Menu", "function Total(a: Integer): Integer;"});
  std::vector<std::string> names;
  for (const PascalEvent& e : events) {
    if (e.kind == Kind::kHeading) names.push_back(e.text);
  }
  // Names come in capitals and without parameters, and a heading needs no semicolon to be read.
  EXPECT_EQ(names, (std::vector<std::string>{"CALC", "MENU", "TOTAL"}));
}

// Each body's end says whose lines follow: the enclosing routine's after a
// nested one, none (the main body) after an outermost one.
TEST(PascalReader, BodyEndsResumeTheEnclosingName) {
  const std::vector<PascalEvent> events = ReadAll({
      "procedure Cust;",
      "  function Twice(x: Integer): Integer;",
      "  begin Twice := 2 * x; end;",
      "begin ClrScr; end;",
      "procedure Later; forward;",
      "PROC Copied",
      "begin AT(1, 1, 'x'); end.",
  });
  std::vector<std::string> seen;
  for (const PascalEvent& e : events) {
    if (e.kind == Kind::kHeading) seen.push_back(std::to_string(e.line) + " " + e.text);
    // The text of a body's end is the name of the routine that goes on, not of the one that ended;
    // it is empty for the main body.
    if (e.kind == Kind::kBodyEnd) seen.push_back(std::to_string(e.line) + " end, in " + e.text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1 CUST", "2 TWICE", "3 end, in CUST", "4 end, in ",
                                            "5 LATER", "5 end, in ", "6 COPIED", "7 end, in "}));
}

TEST(PascalReader, WhatCannotBeReadIsListedNeverDropped) {
  // Too few or too many arguments, no brackets at all, a bracket never closed, and a source that
  // ends within the call. The number is the line to be reported.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"AT(1, 1);"}, 1}, {{"Box(1, 1, 10, 5, SingleLine);"}, 1},
      {{"AT;"}, 1},       {{"AT(1, 1, 'x'; ClrScr;"}, 1},
      {{"AT(1, 1,"}, 1},  {{"SayGet(1, 1, '', _A, _S, 3, 0, 9);"}, 1},
  };
  for (const auto& [lines, line] : cases) {
    const std::vector<PascalEvent> events = ReadAll(lines);
    ASSERT_FALSE(events.empty()) << lines[0];
    // Only the first event is checked; a source may give more after it.
    EXPECT_EQ(events[0].kind, Kind::kNotUnderstood) << lines[0];
    EXPECT_EQ(events[0].line, line) << lines[0];
  }
}

TEST(PascalReader, AnOddApostropheIsALineToFinishAndReadOneWay) {
  const std::vector<PascalEvent> events =
      ReadAll({"AT(11,  6, 'Customer's name');", "AT(11,  7, 'next');"});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::kCall);
  EXPECT_TRUE(events[0].call.unfinished);
  // The apostrophe in the name is not doubled, so the text is taken up to the last quote.
  // ReadQuoted gives nothing for such a literal, as 'It's' shows in the test below.
  EXPECT_EQ(ReadUnfinishedQuoted(CallArg(events[0].call, pascal::kAtArgs.text)), "Customer's name");
  EXPECT_EQ(events[1].kind, Kind::kToFinish);
  EXPECT_EQ(events[1].line, 1);
  // The next line is read as it stands.
  EXPECT_EQ(CallArg(events[2].call, pascal::kAtArgs.text), "'next'");
}

TEST(PascalReader, LiteralsAndNumbers) {
  // An empty literal is an empty string, which is not the same as no literal.
  const std::pair<std::string, std::optional<std::string>> quoted[] = {
      {"'abc'", "abc"},         {" 'It''s' ", "It's"},     {"''", ""},
      {"'It's'", std::nullopt}, {"'a' + b", std::nullopt}, {"x", std::nullopt},
      {"'open", std::nullopt},  {"'a' + 'b'", "ab"},
  };
  for (const auto& [text, want] : quoted) EXPECT_EQ(ReadQuoted(text), want) << text;
  // The whole text must be a number: 1e3 gives nothing rather than 1. Twelve digits are held at
  // 99999 instead of overflowing an int.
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
