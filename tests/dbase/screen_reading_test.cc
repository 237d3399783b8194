// What the reader tells the screens' drawing beyond a statement's form:
// the widths and texts PICTURE and FUNCTION give, the device a statement
// goes to, menu prompts, clauses of later dialects, and the bytes and
// lines that only look like line ends or continuations.
#include <gtest/gtest.h>

#include "dbase/statements.h"

namespace kestrel::dbase {
namespace {

using K = StatementKind;
constexpr std::optional<int> kNone = std::nullopt;

TEST(ScreenReading, PictureAndFunctionGiveWidthAndText) {
  // An S width wins over the template's length, so "@S10" with twenty X gives 10. Without @R a
  // hyphen in the template takes the place of a character: "1234" in "99-99" loses its 3 and shows
  // "12-4 ". With @R the hyphen is put in between, giving "12-34". FUNCTION and PICTURE act
  // together, so "abcdef" is both raised to capitals and cut to "ABCD".
  struct Case {
    std::string code;
    std::optional<int> width;
    std::optional<std::string> shown;  // a constant SAY's
  } cases[] = {
      {"@ 1,1 SAY name PICTURE \"@S10\"", 10, std::nullopt},
      {"@ 1,1 SAY name PICT \"@S10 XXXXXXXXXXXXXXXXXXXX\"", 10, std::nullopt},
      {"@ 1,1 SAY total PICTURE \"999.99\"", 6, std::nullopt},
      {"@ 1,1 SAY name PICTURE \"@!\"", kNone, std::nullopt},
      {"@ 1,1 SAY name FUNCTION \"S7\"", 7, std::nullopt},
      {"@ 1,1 SAY \"abc\" PICTURE \"@!\"", kNone, "ABC"},
      {"@ 1,1 SAY \"abc\" FUNCTION \"!\"", kNone, "ABC"},
      {"@ 1,1 SAY \"abcdef\" PICTURE \"XXX\"", 3, "abc"},
      {"@ 1,1 SAY \"ab\" PICTURE \"!XXX\"", 4, "Ab  "},
      {"@ 1,1 SAY \"abcdef\" PICTURE \"@S4\"", 4, "abcd"},
      {"@ 1,1 SAY \"abcdef\" FUNCTION \"!\" PICTURE \"@S4 XXXXX\"", 4, "ABCD"},
      {"@ 1,1 SAY \"1234\" PICTURE \"99-99\"", 5, "12-4 "},
      {"@ 1,1 SAY \"1234\" PICTURE \"@R 99-99\"", 5, "12-34"},
      {"@ 1,1 SAY \"plain\"", kNone, "plain"},
      // A constant other than a literal, as its PICTURE shows it.
      {"@ 1,1 SAY CHR(97)+\"bc\" PICTURE \"@!\"", kNone, "ABC"},
      {"@ 1,1 SAY SPACE(2)+[x] PICTURE \"@S2\"", 2, "  "},
  };
  for (const Case& c : cases) {
    const std::optional<DbaseStatement> s = ReadStatement(c.code);
    ASSERT_TRUE(s && s->say) << c.code;
    EXPECT_EQ(s->say->width, c.width) << c.code;
    // `shown` is empty for a variable such as name, whose value only the running program has, even
    // where the width is known.
    EXPECT_EQ(s->say->shown, c.shown) << c.code;
  }
  const auto get = ReadStatement("@ 1,1 GET name FUNCTION \"S8\" PICTURE \"XXXXXXXXXXXX\"");
  ASSERT_TRUE(get && get->get);
  EXPECT_EQ(get->get->width, 8);
  EXPECT_TRUE(get->get->scrolls);
  const auto shaped = ReadStatement("@ 1,1 GET name PICTURE \"XXXXXX\"");
  EXPECT_EQ(shaped->get->width, 6);
  EXPECT_FALSE(shaped->get->scrolls);
  // It is the S that makes a field scroll, not a template longer than the field: here both are six
  // places wide.
  EXPECT_TRUE(ReadStatement("@ 1,1 GET name PICTURE \"@S6 XXXXXX\"")->get->scrolls);
}

// Keywords are read from four letters on: a shorter word is a name.
TEST(ScreenReading, ThreeLettersAreNoClause) {
  for (const char* code : {"@ 5,10 SAY VAL(AMOUNT)", "@ 5,10 SAY COL()", "@ 5,10 SAY x PIC 9"}) {
    const std::optional<DbaseStatement> s = ReadStatement(code);
    ASSERT_TRUE(s && s->say) << code;
    // VAL, COL and PIC are the beginnings of VALID, COLOR and PICTURE. Putting the source back
    // behind the coordinates and getting the same line proves that none of it was split off as a
    // clause.
    EXPECT_EQ("@ 5,10 SAY " + s->say->source, code);
    EXPECT_TRUE(s->say->clauses.empty()) << code;
    EXPECT_FALSE(s->get) << code;
  }
}

// Reads with the default reader, as the screens do, and returns whole statements, including one
// that only Finish completes.
std::vector<DbaseStatement> ReadLines(const std::vector<std::string>& lines) {
  DbaseStatementReader reader;
  std::vector<DbaseStatement> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (DbaseStatement& s : reader.Line(int(i) + 1, lines[i])) out.push_back(std::move(s));
  }
  for (DbaseStatement& s : reader.Finish()) out.push_back(std::move(s));
  return out;
}

TEST(ScreenReading, SoftReturnsAndLoneLineFeedsAreBlanks) {
  for (const char* line : {"@ 1,1 SAY \"x\"\x8D\n   PICTURE \"@!\"", "@ 1,1 SAY \"x\"\nPICT \"@!\"",
                           "@ 1,\x8D\n1 SAY \"x\" PICTURE \"@!\""}) {
    // The breaks lie inside one string, so the reader gets a single line. In the third text the
    // break falls between the row and the column, and the column must still be read.
    const std::vector<DbaseStatement> got = ReadLines({line});
    ASSERT_EQ(got.size(), 1u) << line;
    ASSERT_TRUE(got[0].say) << line;
    EXPECT_EQ(got[0].col, 1) << line;
    EXPECT_EQ(got[0].say->shown, "X") << line;
  }
}

// In a file of LF-ended lines a soft return ends a line: the next one goes
// on with the statement.
TEST(ScreenReading, ALineEndedByASoftReturnGoesOn) {
  const std::vector<DbaseStatement> got =
      ReadLines({"@ 1,1 SAY \"x\"\x8D", "   PICTURE \"@!\"", "@ 2,2 SAY 'y'"});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].last_line, 2);
  ASSERT_TRUE(got[0].say);
  EXPECT_EQ(got[0].say->shown, "X");
  EXPECT_EQ(got[0].text, "@ 1,1 SAY \"x\" PICTURE \"@!\"");
}

// Neither a "*" line nor a NOTE line is continued by a ";" at its end.
TEST(ScreenReading, CommentLinesContinueNothing) {
  for (const char* comment : {"* a ;", "NOTE a ;", "  note;", "*;"}) {
    const std::vector<DbaseStatement> got = ReadLines({comment, "@ 1,1 SAY 'x'"});
    ASSERT_EQ(got.size(), 1u) << comment;
    EXPECT_EQ(got[0].first_line, 2) << comment;
  }
}

TEST(ScreenReading, StatementsAfterSetDeviceToPrinterArePrinted) {
  const std::vector<DbaseStatement> got =
      ReadLines({"@ 1,1 SAY 'a'", "SET DEVI TO PRINT", "@ 2,2 SAY 'b'", "CLEAR",
                 "set device to screen", "@ 3,3 SAY 'c'", "SET DEVICE TO PRINTER", "@ 4,4 SAY 'd'",
                 "SET DEVICE TO SCRE", "@ 5,5 SAY 'e'"});
  std::vector<std::pair<int, bool>> printed;
  for (const DbaseStatement& s : got) printed.emplace_back(s.first_line, s.to_printer);
  EXPECT_EQ(printed, (std::vector<std::pair<int, bool>>{
                         {1, false}, {3, true}, {4, true}, {6, false}, {8, true}, {10, false}}));
  EXPECT_EQ(ReadAnyStatement("SET DEVICE TO PRIN")->device, "PRINTER");
  EXPECT_EQ(ReadAnyStatement("SET DEVICE TO SCREEN")->device, "SCREEN");
  // Three letters are too few for PRINTER, so no device is named.
  EXPECT_EQ(ReadAnyStatement("SET DEVICE TO PRI")->device, "");
}

TEST(ScreenReading, PromptsSelectsAndClausesOfLaterDialects) {
  const auto prompt = ReadStatement("@ 3,5 PROMPT \"Add\" MESSAGE \"a new one\"");
  ASSERT_TRUE(prompt && prompt->say);
  EXPECT_EQ(prompt->kind, K::kPrompt);
  EXPECT_EQ(prompt->say->text, "Add");
  EXPECT_EQ(prompt->refusal, "");
  EXPECT_EQ(ReadStatement("@ 3,5 PROMPT")->refusal, "PROMPT without a text");

  EXPECT_EQ(ReadStatement("SELECT 2")->kind, K::kSelect);

  // The expected lists leave out PICTURE, RANGE and VALID, which makes the last case empty.
  // Clauses are gathered from the SAY, the GET and the statement itself, as in the frame's COLOR.
  const struct {
    std::string code;
    std::vector<std::string> later;
  } cases[] = {
      {"@ 1,1 SAY \"x\" FONT \"Arial\",10 STYLE \"B\" COLOR \"R\"",
       {"FONT \"Arial\",10", "STYLE \"B\"", "COLOR \"R\""}},
      {"@ 1,1 GET x SIZE 1,10 WHEN .T. VALID x > 0 RANGE 1,2", {"SIZE 1,10", "WHEN .T."}},
      {"@ 1,1 SAY 'a' GET x PICTURE '9' MESSAGE 'm'", {"MESSAGE 'm'"}},
      {"@ 1,1 TO 5,5 DOUBLE COLOR 'W/B'", {"COLOR 'W/B'"}},
      {"@ 1,1 SAY 'a' PICTURE '@!' GET x RANGE 1,9 VALID x > 0", {}},
  };
  for (const auto& c : cases) {
    const std::optional<DbaseStatement> s = ReadStatement(c.code);
    ASSERT_TRUE(s) << c.code;
    EXPECT_EQ(LaterDialectClauses(*s), c.later) << c.code;
    // Some cases have a GET or a frame and no SAY. Where there is one, its literal must still be
    // read, with no later clause drawn into the expression.
    if (s->say) {
      EXPECT_TRUE(s->say->text) << c.code;
    }
  }
}

}  // namespace
}  // namespace kestrel::dbase
