// The dBASE reader of screen statements, on lines written as old programs
// write them.
#include "dbase/statements.h"

#include <gtest/gtest.h>

#include "dbase/at_statement.h"

namespace kestrel::dbase {
namespace {

using K = StatementKind;
constexpr std::optional<int> kNone = std::nullopt;

struct StatementCase {
  std::string code;
  K kind;
  std::optional<int> row, col, bottom, right;
  // One column serves every form, so what it holds depends on the kind, as Detail below chooses
  // it.
  std::string detail;  // the SAY text, the GET variable, the frame or the name
};

// The order matters: a statement with both SAY and GET is judged by its SAY. The "expr:" prefix
// marks a SAY that is no literal, so an expression can never match the expected text of a literal.
std::string Detail(const DbaseStatement& s) {
  if (s.say) return s.say->text.value_or("expr:" + s.say->source);
  if (s.get) return s.get->variable;
  if (s.kind == K::kBox) return s.frame;
  return s.name;
}

TEST(DbaseStatements, ReadsEachFormAsDbasePlacesIt) {
  // Coordinates are worked out and cut to whole numbers: (24-1)/2 is 11.5 and gives row 11, and
  // -1+4 gives column 3. With ROW()+1 only the row is unknown and column 5 is still read. A CLEAR
  // without TO leaves bottom and right empty, and names of files and procedures come back in
  // capitals.
  const StatementCase cases[] = {
      {"@ 2,5   SAY \"Local de Pagamento\"", K::kSay, 2, 5, kNone, kNone, "Local de Pagamento"},
      {"@ 2,54  SAY \"Vencimento\"", K::kSay, 2, 54, kNone, kNone, "Vencimento"},
      {"   @ 01,01 say 'indented'", K::kSay, 1, 1, kNone, kNone, "indented"},
      {"@1,2 SAY [brackets]+\"-\"+'x'", K::kSay, 1, 2, kNone, kNone, "brackets-x"},
      {"@ 2+3, 10*2 SAY \"sum\"", K::kSay, 5, 20, kNone, kNone, "sum"},
      {"@ (24-1)/2, -1+4 SAY \"mid\"", K::kSay, 11, 3, kNone, kNone, "mid"},
      {"@ ROW()+1, 5 SAY \"next\"", K::kSay, kNone, 5, kNone, kNone, "next"},
      {"@ nRow, nCol SAY total PICT \"999.99\"", K::kSay, kNone, kNone, kNone, kNone, "expr:total"},
      {"@ 5,10 SAY \"Name\" GET name", K::kSay, 5, 10, kNone, kNone, "Name"},
      {"@ 6,30 GET CUSTNO PICTURE \"99999\" RANGE 1,99999 VALID x > 0", K::kGet, 6, 30, kNone,
       kNone, "CUSTNO"},
      {"@ 01,05,21,74 BOX \"\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA \"", K::kBox, 1, 5, 21, 74,
       "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA "},
      {"@ 6,0 TO 10,40 DOUBLE", K::kFrame, 6, 0, 10, 40, ""},
      {"@ 6,0 to 10,40", K::kFrame, 6, 0, 10, 40, ""},
      {"@ 3,0 CLEAR TO 9,79", K::kClearArea, 3, 0, 9, 79, ""},
      {"@ 3,0 CLEA", K::kClearArea, 3, 0, kNone, kNone, ""},
      {"@ 23,0", K::kClearRow, 23, 0, kNone, kNone, ""},
      {"CLEAR", K::kClearScreen, kNone, kNone, kNone, kNone, ""},
      {"  clea", K::kClearScreen, kNone, kNone, kNone, kNone, ""},
      {"CLS", K::kClearScreen, kNone, kNone, kNone, kNone, ""},
      {"CLEAR SCREEN", K::kClearScreen, kNone, kNone, kNone, kNone, ""},
      {"CLEAR GETS", K::kClearOther, kNone, kNone, kNone, kNone, "GETS"},
      {"clear all", K::kClearOther, kNone, kNone, kNone, kNone, "ALL"},
      {"CLEAR TYPEAHEAD", K::kClearOther, kNone, kNone, kNone, kNone, "TYPEAHEAD"},
      {"READ", K::kRead, kNone, kNone, kNone, kNone, ""},
      {"use customer index custno", K::kUse, kNone, kNone, kNone, kNone, "CUSTOMER"},
      {"PROCEDURE Calc", K::kProcedure, kNone, kNone, kNone, kNone, "CALC"},
      {"proc Calc", K::kProcedure, kNone, kNone, kNone, kNone, "CALC"},
      {"FUNCTION Total(a, b)", K::kProcedure, kNone, kNone, kNone, kNone, "TOTAL"},
  };
  for (const StatementCase& c : cases) {
    const std::optional<DbaseStatement> s = ReadStatement(c.code);
    // An assertion and not an expectation, because the lines after it look into the statement and
    // an empty one would have nothing to look into.
    ASSERT_TRUE(s.has_value()) << c.code;
    EXPECT_EQ(s->kind, c.kind) << c.code;
    EXPECT_EQ(s->row, c.row) << c.code;
    EXPECT_EQ(s->col, c.col) << c.code;
    EXPECT_EQ(s->bottom, c.bottom) << c.code;
    EXPECT_EQ(s->right, c.right) << c.code;
    EXPECT_EQ(Detail(*s), c.detail) << c.code;
  }
}

TEST(DbaseStatements, SkipsWhatDrawsNothing) {
  // CLEARX, cls2 and READX only begin like a command, and "clear = 1" assigns to a variable. An @
  // inside a string or a comment is no statement either.
  for (const char* code : {"", "* @ 1,1 SAY 'x'", "NOTE nothing", "clear = 1", "CLEARX", "cls2 = 3",
                           "DO WHILE .T.", "? \"@ 1,1 SAY\"", "READX = 2"}) {
    EXPECT_FALSE(ReadStatement(code).has_value()) << code;
  }
}

TEST(DbaseStatements, ClausesAbbreviatedAndInAnyCase) {
  const auto s = ReadStatement("@ 1,2 sa x pict \"@!\"");  // SA is too short for SAY
  ASSERT_TRUE(s);
  // The statement is still returned, as an @ of no known form, and is not dropped.
  EXPECT_EQ(s->kind, K::kOtherAt);
  const auto p = ReadStatement("@ 1,2 SAY x PICT \"99.9\" GET y PICTU \"@!\"");
  ASSERT_TRUE(p && p->say && p->get);
  // Each PICTURE belongs to the half it stands behind, so the two must not be mixed up or
  // overwrite one another.
  EXPECT_EQ(p->say->picture, "99.9");
  EXPECT_EQ(p->get->picture, "@!");
  // A keyword inside a string or brackets is no clause.
  const auto q = ReadStatement("@ 1,2 SAY \"GET\" + SUBSTR(\"TO\", 1)");
  ASSERT_TRUE(q && q->say);
  EXPECT_FALSE(q->get);
  // GET and TO here are only the contents of strings, and the whole expression remains the source
  // of the SAY.
  EXPECT_EQ(q->say->source, "\"GET\" + SUBSTR(\"TO\", 1)");
  // Each clause keyword whole, or its first four letters or more, in any case.
  const std::pair<std::string_view, std::string_view> words[] = {
      {"say", "SAY"},    {"gEt", "GET"},      {"TO", "TO"},       {"pict", "PICTURE"},
      {"PIC", ""},       {"PICTURES", ""},    {"Doub", "DOUBLE"}, {"DOUBLEX", ""},
      {"clea", "CLEAR"}, {"CLE", ""},         {"colo", "COLOR"},  {"FUNCTION", "FUNCTION"},
      {"FUNCTIONS", ""}, {"mess", "MESSAGE"}, {"M14", ""},        {"T", ""},
      {"BOXES", ""},     {"menu", "MENU"},    {"PROM", "PROMPT"}, {"pane", "PANEL"},
  };
  // A word that is no clause gives an empty optional, which value_or turns into the "" of the
  // table. PIC is too short and PICTURES runs past the keyword, so both are refused.
  for (const auto& [word, keyword] : words)
    EXPECT_EQ(AtClauseWord(word).value_or(""), keyword) << word;
}

TEST(DbaseStatements, ContinuedLinesAreOneStatement) {
  DbaseStatementReader reader;
  // An open statement returns nothing until the line that ends it, and `open` tells the caller
  // that one is waiting.
  EXPECT_TRUE(reader.Line(1, "@ 5, ;").empty());
  EXPECT_TRUE(reader.open());
  EXPECT_TRUE(reader.Line(2, "   10 SAY \"x\" ;  ").empty());
  const std::vector<DbaseStatement> got = reader.Line(3, "   PICTURE \"@!\"  && a note; ");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first_line, 1);
  EXPECT_EQ(got[0].last_line, 3);
  EXPECT_EQ(got[0].col, 10);
  EXPECT_EQ(got[0].say->picture, "@!");
  // A comment line's ";" continues nothing; a last line left open ends with
  // the file.
  EXPECT_TRUE(reader.Line(4, "* note;").empty());
  EXPECT_FALSE(reader.open());
  EXPECT_TRUE(reader.Line(5, "CLEAR;").empty());
  const std::vector<DbaseStatement> last = reader.Finish();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].kind, K::kClearScreen);
  EXPECT_EQ(last[0].last_line, 5);
}

TEST(DbaseStatements, AContinuedStatementStaysBounded) {
  DbaseStatementReader reader;
  const std::string piece(200, 'x');
  // A thousand lines of 210 characters come to about 210000, far beyond the limit. They are
  // accepted without a statement being handed out early, and the blank line then ends one that is
  // no longer than kMaxStatement.
  for (int n = 1; n <= 1000; ++n) EXPECT_TRUE(reader.Line(n, "@ 1,1 SAY " + piece + ";").empty());
  const std::vector<DbaseStatement> got = reader.Line(1001, "");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_LE(got[0].text.size(), DbaseStatementReader::kMaxStatement);
}

TEST(DbaseStatements, LiteralArithmeticAndText) {
  EXPECT_EQ(LiteralArithmetic(" 7 "), 7);
  EXPECT_EQ(LiteralArithmetic("2*(3+4)-1"), 13);
  // 4.5 is cut, not rounded, to 4.
  EXPECT_EQ(LiteralArithmetic("9/2"), 4);
  EXPECT_EQ(LiteralArithmetic("1/0"), kNone);
  EXPECT_EQ(LiteralArithmetic("ROW()"), kNone);
  EXPECT_EQ(LiteralArithmetic("2 3"), kNone);
  EXPECT_EQ(LiteralArithmetic(""), kNone);
  // The brackets match, yet nesting this deep gives no value.
  EXPECT_EQ(LiteralArithmetic(std::string(500, '(') + "1" + std::string(500, ')')), kNone);
  EXPECT_EQ(LiteralText("\"a\" + 'b' + [c]"), "abc");
  // The apostrophe does not end a string that a double quote opened; only the same mark closes it.
  EXPECT_EQ(LiteralText("\"it's\""), "it's");
  EXPECT_FALSE(LiteralText("\"open"));
  EXPECT_FALSE(LiteralText("\"a\" + b"));
}

}  // namespace
}  // namespace kestrel::dbase
