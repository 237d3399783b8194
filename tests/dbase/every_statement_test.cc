// The dBASE reader when every statement is asked for: work areas, tables,
// assignments of literals, TEXT blocks, comments, clauses kept as text, and
// the reason dBASE would refuse a statement.
#include <gtest/gtest.h>

#include "dbase/statements.h"

namespace kestrel::dbase {
namespace {

using K = StatementKind;

// A statement's details in one line: what it names, assigns or keeps.
std::string Detail(const DbaseStatement& s) {
  // Starts from the argument, which is empty for READ or an assignment. The loops over variables
  // and clauses therefore put a blank in front only when something stands before them, so READ
  // SAVE gives "[SAVE: save]" with no leading blank.
  std::string out = s.argument;
  if (s.named_at_run_time) out += " (run time)";
  if (!s.alias.empty()) out += " alias " + s.alias;
  for (const std::string& v : s.variables) out += (out.empty() ? "" : " ") + v;
  for (const Clause& c : s.other_clauses)
    out += (out.empty() ? "[" : " [") + c.keyword + ": " + c.text + "]";
  // The value is written as type letter, width and decimals, so SPACE(30) gives "C30.0". An
  // assignment whose right side is no literal says so in words, and a lost value cannot pass for a
  // read one. The type is a single character and has to become a string before it can be joined to
  // the others.
  if (s.kind == K::kAssign) {
    out += s.value ? " " + std::string(1, s.value->type) + std::to_string(s.value->width) + "." +
                         std::to_string(s.value->decimals)
                   : " (no literal)";
  }
  return out;
}

// The argument keeps the case it was typed in, while an alias is raised to capitals: "ALIAS cust"
// gives CUST. A clause shows its full keyword and then its own words, so "excl" becomes
// "EXCLUSIVE: excl". The index list leaves no trace in the detail.
TEST(EveryStatement, ReadsWhatFreeFormTranslates) {
  struct Case {
    std::string code;
    K kind;
    std::string detail;
  } cases[] = {
      {"SELECT 2", K::kSelect, "2"},
      {"  sele  Customer ", K::kSelect, "Customer"},
      {"SELECT (nArea)", K::kSelect, "(nArea) (run time)"},
      {"USE customer INDEX custno, custcity ALIAS cust", K::kUse, "customer alias CUST"},
      {"use C:\\DATA\\CUST", K::kUse, "C:\\DATA\\CUST"},
      {"USE &FILE", K::kUse, "&FILE (run time)"},
      {"USE (cName) alia x", K::kUse, "(cName) (run time) alias X"},
      {"USE ?", K::kUse, "? (run time)"},
      // The clauses beyond INDEX and ALIAS, as written.
      {"use orders index ordno, ordate excl in 2 alias o noup", K::kUse,
       "orders alias O [EXCLUSIVE: excl] [IN: in 2] [NOUPDATE: noup]"},
      {"USE customer ALIAS again IN order", K::kUse, "customer alias AGAIN [IN: IN order]"},
      {"READ", K::kRead, ""},
      {"read save", K::kRead, "[SAVE: save]"},
      {"STORE 0 TO x, Total", K::kAssign, "x Total N10.0"},
      {"stor [ab] to s", K::kAssign, "s C2.0"},
      {"x = SPACE(30)", K::kAssign, "x C30.0"},
      {"when=ctod(\"01/02/99\")", K::kAssign, "when D8.0"},
      {"flag\t=\t.t.", K::kAssign, "flag L1.0"},
      {"name = 'it''s'", K::kAssign, "name (no literal)"},
      {"total = -12.50", K::kAssign, "total N13.2"},
      {"big = 123456789012", K::kAssign, "big N12.0"},
      {"x = y + 1", K::kAssign, "x (no literal)"},
      {"CLEAR = 1", K::kAssign, "CLEAR N10.0"},
      {"TEXT", K::kText, ""},
      {"? \"@ 5,5 SAY\"", K::kOther, ""},
      {"SET TALK OFF", K::kOther, ""},
      {"x == 1", K::kOther, ""},
      {"* @ 1,1 SAY \"x\"", K::kComment, ""},
      {"NOTE @ 1,1 SAY", K::kComment, ""},
      {"note", K::kComment, ""},
  };
  for (const Case& c : cases) {
    const std::optional<DbaseStatement> s = ReadAnyStatement(c.code);
    ASSERT_TRUE(s.has_value()) << c.code;
    EXPECT_EQ(s->kind, c.kind) << c.code;
    // The N widths in the table can be followed by hand. A whole number has 10 places, or as many
    // as its digits when there are more, so 123456789012 gives N12.0. For -12.50 the 10 places
    // grow by the point and two decimals to N13.2.
    EXPECT_EQ(Detail(*s), c.detail) << c.code;
    EXPECT_EQ(s->refusal, "") << c.code;
  }
}

TEST(EveryStatement, SaysWhyDbaseWouldRefuseAStatement) {
  // The screen cases sit one step outside the limits: row 25 where 24 is the last, column 80 where
  // 79 is. The message names the coordinate at fault, so a bottom row or right column is told
  // apart from the first pair.
  const std::pair<std::string, std::string> cases[] = {
      {"@ 1,1 SAY \"open", "a string does not close"},
      {"? 'open", "a string does not close"},
      {"@ 25,0 SAY 'x'", "row 25 is off the screen (0 to 24)"},
      {"@ -1,0 SAY 'x'", "row -1 is off the screen (0 to 24)"},
      {"@ 0,80 GET x", "column 80 is off the screen (0 to 79)"},
      {"@ 0,0,25,79 BOX 'x'", "bottom row 25 is off the screen (0 to 24)"},
      {"@ 0,0 TO 24,80", "right column 80 is off the screen (0 to 79)"},
      {"@ 1 SAY 'x'", "@ takes a row and a column (four coordinates for BOX)"},
      {"@ 1,2,3 SAY 'x'", "@ takes a row and a column (four coordinates for BOX)"},
      {"@ ,5 SAY 'x'", "a coordinate of the @ is missing"},
      // SAY left out: the text runs into the column.
      {"@ 5,10 \"text\"", "the coordinate 10 \"text\" is two values with nothing between them"},
      {"@ nRow nCol, 5 SAY 'x'",
       "the coordinate nRow nCol is two values with nothing between them"},
      {"@ 5, 10 (2) SAY 'x'", "the coordinate 10 (2) is two values with nothing between them"},
      {"@ 1,2 PICTURE 'x'", "no form of @ begins with PICTURE"},
      {"@ 1,1 SAY", "SAY without an expression"},
      {"@ 1,2 GET", "GET without a variable"},
      {"@ 1,2,3,4 BOX", "BOX without a frame string"},
      {"@ 1,2,3,4 SAY 'x'", "four coordinates are for BOX"},
      {"@ 1,2 BOX 'x'", "BOX takes four coordinates"},
      {"@ 1,2 TO 5", "TO takes a bottom row and a right column"},
      {"@ 1,2 CLEAR TO", "CLEAR TO takes a bottom row and a right column"},
      {"STORE 1", "STORE without TO"},
      {"SELECT", "SELECT without a work area"},
  };
  for (const auto& [code, why] : cases) {
    const std::optional<DbaseStatement> s = ReadAnyStatement(code);
    // A refused statement is still returned, with the reason in `refusal`; an empty result would
    // lose the reason.
    ASSERT_TRUE(s.has_value()) << code;
    EXPECT_EQ(s->refusal, why) << code;
  }
  // Within the screen, and forms dBASE knows beyond those translated.
  for (const char* code :
       {"@ 24,79 SAY 'x'", "@ 0,0,24,79 BOX 'x'", "@ 2**3, 2^2 SAY 'p'", "@ 1,1 PROMPT 'Quit'",
        "@ ROW()+1, 0 SAY 'x'", "@ ROW ( ) + 1, M->nCol SAY 'x'", "@ aRows[2], .5 + x SAY 'x'",
        "@ IIF(x .AND. y, 1, 2), &cCol SAY 'x'", "@ 1, n .OR. .T. SAY 'x'"}) {
    // Blanks inside a coordinate do not by themselves make two values. ROW ( ) + 1 is a name with
    // its bracket and then an operator, and .AND. joins its two sides, while the 10 (2) refused
    // above has a number before the bracket and nothing joining them.
    EXPECT_EQ(ReadAnyStatement(code)->refusal, "") << code;
  }
}

TEST(EveryStatement, PowersInCoordinatesInDbaseOrder) {
  EXPECT_EQ(LiteralArithmetic("2**3"), 8);
  EXPECT_EQ(LiteralArithmetic("2 ^ 3"), 8);
  // (2^3)^2 is 8^2, or 64; taken from the right it would be 2^9, or 512.
  EXPECT_EQ(LiteralArithmetic("2^3^2"), 64);  // left to right
  EXPECT_EQ(LiteralArithmetic("-2^2"), 4);    // the sign first
  // The power binds tighter than the product: 3**2 is 9, and twice that is 18. Taken from the left
  // it would be 6**2, or 36.
  EXPECT_EQ(LiteralArithmetic("2*3**2"), 18);
  EXPECT_EQ(LiteralArithmetic("(1+1)^3-1"), 7);
  EXPECT_EQ(LiteralArithmetic("4^0.5"), 2);
  EXPECT_EQ(LiteralArithmetic("2***3"), std::nullopt);
  // A root of a negative number has no real value, so the result is empty and not some number made
  // from a NaN.
  EXPECT_EQ(LiteralArithmetic("(-8)^0.5"), std::nullopt);
  // The same arithmetic serves the statement's coordinates: 2**2 is row 4, and 3^2+1 is 9+1,
  // column 10.
  const auto s = ReadAnyStatement("@ 2**2, 3^2+1 SAY 'x'");
  EXPECT_EQ(s->row, 4);
  EXPECT_EQ(s->col, 10);
}

TEST(EveryStatement, KeepsEveryClauseAsWritten) {
  const auto get = ReadAnyStatement(
      "@ 6,30 GET CUSTNO PICT \"99999\" RANGE 1,99999 VALID x > 0 COLOR \"W/B\" WHEN .T.");
  ASSERT_TRUE(get && get->get);
  std::vector<std::string> texts;
  for (const Clause& c : get->get->clauses) texts.push_back(c.keyword + ": " + c.text);
  // The clauses come in the order written, and each text runs from its keyword to the next one.
  // PICT stays as typed in the text although the keyword reads PICTURE.
  EXPECT_EQ(texts, (std::vector<std::string>{"PICTURE: PICT \"99999\"", "RANGE: RANGE 1,99999",
                                             "VALID: VALID x > 0", "COLOR: COLOR \"W/B\"",
                                             "WHEN: WHEN .T."}));
  EXPECT_EQ(get->get->picture, "99999");

  const auto say_get =
      ReadAnyStatement("@ 1,2 SAY total PICTURE '999' COLOR 'R' GET y VALID y > 0");
  ASSERT_TRUE(say_get && say_get->say && say_get->get);
  // Clauses belong to the half they follow: PICTURE and COLOR to the SAY, VALID to the GET. The
  // count is asserted first because the next line indexes the list.
  ASSERT_EQ(say_get->say->clauses.size(), 2u);
  EXPECT_EQ(say_get->say->clauses[1].text, "COLOR 'R'");
  ASSERT_EQ(say_get->get->clauses.size(), 1u);
  EXPECT_EQ(say_get->get->clauses[0].text, "VALID y > 0");

  const auto frame = ReadAnyStatement("@ 1,1 TO 5,5 DOUBLE COLOR 'R/W'");
  // With neither SAY nor GET to own it, COLOR goes to the statement's own list. DOUBLE is not kept
  // there, since `double_line` already tells it.
  ASSERT_EQ(frame->other_clauses.size(), 1u);
  EXPECT_EQ(frame->other_clauses[0].text, "COLOR 'R/W'");
  EXPECT_TRUE(frame->double_line);
  EXPECT_EQ(frame->written.bottom, "5");

  const auto moved = ReadAnyStatement("@ ROW() + 1 , nCol SAY 'x'");
  EXPECT_EQ(moved->written.row, "ROW() + 1");
  EXPECT_EQ(moved->written.col, "nCol");
  // ROW() is known only when the program runs, so there is no number, and the written text is all
  // that is left of the coordinate. It keeps its inner blanks but loses those before the comma.
  EXPECT_FALSE(moved->row);
}

struct Read {
  K kind;
  int first, last;
  std::string text;
};

// Feeds the lines in order, numbered from 1, and gathers what each call hands back, which may be
// nothing while a statement is still open. Finish comes last, or a statement left open by the last
// line would be missing.
std::vector<Read> ReadAll(DbaseStatementReader& reader, const std::vector<std::string>& lines) {
  std::vector<Read> out;
  const auto take = [&](const std::vector<DbaseStatement>& got) {
    for (const DbaseStatement& s : got) out.push_back({s.kind, s.first_line, s.last_line, s.text});
  };
  for (std::size_t i = 0; i < lines.size(); ++i) take(reader.Line(int(i) + 1, lines[i]));
  take(reader.Finish());
  return out;
}

// The vectors of Read are compared element by element, which needs this operator in the namespace
// of Read itself, where the lookup finds it. The one below lets GoogleTest print a Read when a
// comparison fails.
bool operator==(const Read& a, const Read& b) {
  return a.kind == b.kind && a.first == b.first && a.last == b.last && a.text == b.text;
}
std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << int(r.kind) << " " << r.first << "-" << r.last << " " << r.text;
}

const std::vector<std::string> kProgram = {
    "* menu",                   // 1
    "TEXT",                     // 2
    "  CLEAR",                  // 3: text, not a statement
    "  @ 1,1 SAY 'x' && kept",  // 4
    "endtext",                  // 5
    "&& a note alone",          // 6
    "",                         // 7
    "@ 1, ;",                   // 8
    "  2 SAY 'y'  && first",    // 9
    "SET TALK OFF",             // 10
    "clear",                    // 11
};

TEST(EveryStatement, TextBlocksAndCommentsLineByLine) {
  DbaseStatementReader reader(DbaseStatementReader::Reading::kEvery);
  const std::vector<Read> expected = {
      {K::kComment, 1, 1, "* menu"},      {K::kText, 2, 2, "TEXT"},
      {K::kTextLine, 3, 3, "  CLEAR"},    {K::kTextLine, 4, 4, "  @ 1,1 SAY 'x' && kept"},
      {K::kEndText, 5, 5, "endtext"},     {K::kComment, 6, 6, "&& a note alone"},
      {K::kSay, 8, 9, "@ 1,  2 SAY 'y'"}, {K::kOther, 10, 10, "SET TALK OFF"},
      {K::kClearScreen, 11, 11, "clear"},
  };
  EXPECT_EQ(ReadAll(reader, kProgram), expected);
}

TEST(EveryStatement, TheScreensReadingSkipsTextBlocks) {
  DbaseStatementReader reader;
  const std::vector<Read> expected = {
      {K::kSay, 8, 9, "@ 1,  2 SAY 'y'"},
      {K::kClearScreen, 11, 11, "clear"},
  };
  EXPECT_EQ(ReadAll(reader, kProgram), expected);
}

TEST(EveryStatement, ATextBlockEndsOnlyAtEndtextAlone) {
  DbaseStatementReader reader(DbaseStatementReader::Reading::kEvery);
  const std::vector<Read> got =
      ReadAll(reader, {"text", "ENDTEXT is the word", "Endt.", "  ENDT  && done", "CLS"});
  // Further words or a full stop after the word keep the block going. The short form ENDT ends it,
  // even indented and with a note behind it, so the CLS that follows is a statement again.
  const std::vector<Read> expected = {
      {K::kText, 1, 1, "text"},       {K::kTextLine, 2, 2, "ENDTEXT is the word"},
      {K::kTextLine, 3, 3, "Endt."},  {K::kEndText, 4, 4, "ENDT  && done"},
      {K::kClearScreen, 5, 5, "CLS"},
  };
  EXPECT_EQ(got, expected);
}

TEST(EveryStatement, AStatementCutShowsWhatItIsBeforeItEnds) {
  DbaseStatementReader reader(DbaseStatementReader::Reading::kEvery);
  const std::string piece(200, 'x');
  EXPECT_FALSE(reader.Pending());
  // Each line adds over 200 characters, so the 4096 are passed at about the twentieth line and the
  // rest find the statement already cut.
  for (int n = 1; n <= 30; ++n) reader.Line(n, "@ 1,1 SAY " + piece + " ;");
  EXPECT_TRUE(reader.cut());
  const std::optional<DbaseStatement> pending = reader.Pending();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->kind, K::kSay);
  EXPECT_EQ(pending->first_line, 1);
  EXPECT_EQ(pending->refusal, "longer than the 4096 characters a statement is read to");
  // A blank line without ";" ends the statement and counts as its last line. The finished
  // statement carries the same refusal that Pending gave, and the reader's cut state is cleared
  // for the next one.
  const std::vector<DbaseStatement> done = reader.Line(31, "");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].last_line, 31);
  EXPECT_EQ(done[0].refusal, pending->refusal);
  EXPECT_FALSE(reader.cut());
  // Lines that only continue it make it longer too.
  reader.Line(32, "CLEAR ;");
  // As many lines as the limit has characters, each with no code but the ";", must still reach it;
  // otherwise a run of such lines could go on for ever without a cut.
  for (int n = 33; n < 33 + int(DbaseStatementReader::kMaxStatement); ++n) reader.Line(n, " ; ");
  EXPECT_TRUE(reader.cut());
}

TEST(EveryStatement, SplitsALineIntoCodeAndComment) {
  struct Case {
    std::string line;
    bool continuing;
    std::string code, comment;
    bool continued;
    bool open_string = false;
  } cases[] = {
      {"  CLEAR  && wipe it ", false, "CLEAR", "&& wipe it", false},
      {"? \"a && b\" && note", false, "? \"a && b\"", "&& note", false},
      {"@ 1,1 SAY 'x' ;  && goes on", false, "@ 1,1 SAY 'x' ", "&& goes on", true},
      {"  * comment ; ", false, "", "* comment ;", false},
      {"\tNOTE; a note", false, "", "NOTE; a note", false},
      {"NOTES = 1", false, "NOTES = 1", "", false},
      {"  * 2 ;", true, "* 2 ", "", true},
      {"&&", false, "", "&&", false},
      // A string left open runs to the line's end, over any "&&".
      {"? 'a' + [b && c  ", false, "? 'a' + [b && c", "", false, true},
      {"? \"a\" && 'b", false, "? \"a\"", "&& 'b", false},
      {"x = \"", false, "x = \"", "", false, true},
  };
  for (const Case& c : cases) {
    // Whether the line continues another decides what a leading "*" means: "  * 2 ;" is a product
    // in the middle of a statement, but "  * comment ; " on a fresh line is a comment whose ";"
    // continues nothing. A continued line loses its ";" and keeps the blank before it.
    const SourceLine line = SplitLine(c.line, c.continuing);
    EXPECT_EQ(line.code, c.code) << c.line;
    EXPECT_EQ(line.comment, c.comment) << c.line;
    EXPECT_EQ(line.continued, c.continued) << c.line;
    EXPECT_EQ(line.open_string, c.open_string) << c.line;
  }
}

}  // namespace
}  // namespace kestrel::dbase
