// The free-form translation, program in and Pascal out: every statement of
// the table of calls, each reason a line is left for hand, the lines that
// must not be taken for statements, TEXT blocks and continuation, against
// work areas whose tables are given as field lists.
#include "freeform/free_form_translator.h"

#include <gtest/gtest.h>

#include <random>

#include "support/fake_work_areas.h"

namespace kestrel::freeform {
namespace {

using testing::FakeWorkAreas;

// The frame glyphs of code page 437: double and single lines.
const std::string kDouble = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA ";
// Eight glyphs clockwise from the top left corner, then a ninth character for the fill. The ninth
// must stay a blank here: BoxToAndClearBecomeBox cuts it off and puts another in its place to get
// the report of a fill that Box does not draw.
const std::string kSingle = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3 ";

// One run of the translator. Every Case starts again with no table open and no variable known, so
// a USE or an assignment in one Case does not help the next.
struct Case {
  std::vector<std::string> program;
  // One entry for each entry of the program, even where a continued statement leaves nothing to
  // say on its later lines; those are expected as empty strings.
  std::vector<std::string> pascal;
  // "n: why" for each line left for hand.
  std::vector<std::string> for_hand = {};
};

// Tests give whole programs to Check, or call Translate and then look at the state it leaves in
// used_ and counts_. Both hold the last run only.
class FreeFormTest : public ::testing::Test {
 protected:
  FreeFormTest() {
    // Name, then type, width and decimals. SINCE is given a width of 3 while the tests expect 8 in
    // its SayGet, which shows that the width of a date is not taken from the field.
    tables_.Add("CUSTOMER", {{"CUSTNO", "", 'N', 5, 0},
                             {"CUSTNAME", "", 'C', 30, 0},
                             {"BALANCE", "", 'N', 10, 2},
                             {"SINCE", "", 'D', 3, 0},
                             {"ACTIVE", "", 'L', 1, 0},
                             {"NOTES", "", 'M', 10, 0}});
    // No field name is shared with CUSTOMER, so a lookup in the wrong work area finds nothing and
    // the test fails, rather than passing by chance.
    tables_.Add("ORDERS", {{"ORDERNO", "", 'N', 6, 0}, {"TOTAL", "", 'N', 9, 2}});
    // A table that is there but cannot be opened. A name never added, such as nosuch, gives
    // failure 2 instead, so the tests can tell the two reasons apart.
    tables_.Fail("OLDFMT", 210, "/work/OLDFMT.DBF is not a dBASE database.");
  }

  // A run from work areas with no table open, whose USEs are in `used_`.
  std::vector<OutLine> Translate(const std::vector<std::string>& program) {
    // The tables are copied afresh because the USE and SELECT lines of a program change the work
    // areas; without this, tables opened by one Case would still be open in the next.
    used_ = tables_;
    // The translator works on used_ itself, which is why a test can read used_.uses after the run.
    FreeFormTranslator translator(used_);
    std::vector<OutLine> out;
    for (std::size_t i = 0; i < program.size(); ++i) {
      translator.Line(static_cast<int>(i) + 1, program[i]);
      // Taking after each line checks that output can be drained as it comes. A statement still
      // being continued may give nothing here, and its lines then arrive together once it ends.
      for (OutLine& line : translator.Take()) out.push_back(std::move(line));
    }
    // A program may end inside a continued statement, as with a last line "@ 2,2 SAY ;". Finish
    // lets go of what is held, so it must come before the last Take.
    translator.Finish();
    for (OutLine& line : translator.Take()) out.push_back(std::move(line));
    // Copied out because the translator ends with this function.
    counts_ = translator.counts();
    return out;
  }

  // Compares a whole run at once: the numbers of the lines, their text, and the reasons in the
  // form "n: why". A Case that lists no reasons therefore also asserts that no line was left for
  // hand.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const std::string program = ::testing::PrintToString(c.program);
      const std::vector<OutLine> out = Translate(c.program);
      std::vector<std::string> pascal, for_hand;
      for (std::size_t i = 0; i < out.size(); ++i) {
        // Output line i must carry program line i + 1, so a line that is lost, doubled or out of
        // order shows here even if the texts happen to agree.
        EXPECT_EQ(out[i].number, static_cast<int>(i) + 1) << program;
        pascal.push_back(out[i].text);
        if (out[i].for_hand) for_hand.push_back(std::to_string(i + 1) + ": " + *out[i].for_hand);
      }
      EXPECT_EQ(pascal, c.pascal) << program;
      EXPECT_EQ(for_hand, c.for_hand) << program;
    }
  }

  // tables_ is the pattern and Translate does not change it; used_ is the copy that the last run
  // worked on.
  FakeWorkAreas tables_, used_;
  FreeFormCounts counts_;
};

TEST_F(FreeFormTest, CommentsClearReadAndOtherStatements) {
  // Inside a Pascal comment a closing brace would end it early, so it becomes a round bracket, and
  // double quotes become single ones everywhere. A clause the call cannot take, as in READ SAVE,
  // still gives the call, with the clause in a comment behind it and a reason reported.
  Check({
      {{"* MENU.PRG - main menu"}, {"{* MENU.PRG - main menu}"}},
      {{"  note a \"note\" } here"}, {"  {note a 'note' ) here}"}},
      {{"CLEAR && wipe } it"}, {"ClrScr; {&& wipe ) it}"}},
      {{"   && a note alone"}, {"   {&& a note alone}"}},
      {{"CLEAR", "cls", "Clear Screen", "  clea"}, {"ClrScr;", "ClrScr;", "ClrScr;", "  ClrScr;"}},
      {{"READ", "read  && go", "READ SAVE"},
       {"ReadGets;", "ReadGets; {&& go}", "ReadGets; { SAVE }"},
       {"3: ReadGets does not carry SAVE"}},
      // Not the screen's clears, and assignments to names that begin like
      // keywords: kept, the quote rule alone.
      {{"CLEAR GETS", "clear all", "CLEAR MEMORY", "CLEAR TYPEAHEAD", "CLEAR FIELDS",
        "USERNAME = 1", "READY = 1", "CLEAR = \"x\""},
       {"CLEAR GETS", "clear all", "CLEAR MEMORY", "CLEAR TYPEAHEAD", "CLEAR FIELDS",
        "USERNAME = 1", "READY = 1", "CLEAR = 'x'"}},
      {{"SET TALK OFF  && quiet", "RETURN", "\tDO WHILE .T."},
       {"SET TALK OFF {&& quiet}", "RETURN", "\tDO WHILE .T."}},
      {{"", "   "}, {"", "   "}},
  });
}

TEST_F(FreeFormTest, LinesThatLookLikeStatementsAreNone) {
  // Text that reads like a screen statement stands here inside strings and comments. Only the
  // quotes change, and no reason for hand may be reported for any of these lines.
  Check({
      {{"? \"@ 5,5 SAY\"", "* @ 1,1 SAY \"x\"", "&& @ 2,2", "NOTE @ 3,3 SAY \"y\"",
        "x = \"@ 1,1 CLEAR\""},
       {"? '@ 5,5 SAY'", "{* @ 1,1 SAY 'x'}", "{&& @ 2,2}", "{NOTE @ 3,3 SAY 'y'}",
        "x = '@ 1,1 CLEAR'"}},
  });
}

TEST_F(FreeFormTest, TextBlocksAreComments) {
  // Inside the block neither CLEAR nor the two ampersands mean anything, and each line gets its
  // own pair of braces with its indent kept inside them. The CLEAR after ENDTEXT shows that the
  // block ends there.
  Check({
      {{"TEXT", "  CLEAR", "  Press \"Y\" } to go on && no comment", "   @ 1,1 SAY 'x'", "ENDTEXT",
        "CLEAR"},
       {"{TEXT}", "{  CLEAR}", "{  Press 'Y' ) to go on && no comment}", "{   @ 1,1 SAY 'x'}",
        "{ENDTEXT}", "ClrScr;"}},
  });
}

TEST_F(FreeFormTest, SelectAndUseFollowTheWorkAreas) {
  Check({
      {{"USE CUSTOMER INDEX CUSTNO", "  use customer alias cust"},
       {"Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));",
        "  Use('customer', @customer, SizeOf(customer));"}},
      {{"SELECT 2", "sele b", "SELECT CUST", "USE customer ALIAS cust", "SELECT 1", "SELECT cust",
        "SELECT customer", "select 0"},
       {"Select(2);", "Select(b);", "{ by hand: SELECT CUST }",
        "Use('customer', @customer, SizeOf(customer));", "Select(1);", "Select(cust);",
        "{ by hand: SELECT customer }", "Select(0);"},
       {"3: no work area has the alias CUST", "7: no work area has the alias customer"}},
  });
  // Area 3 takes orders. SELECT 0 picks the lowest area with no table, which is 1, and customer
  // goes there. The letter C is area 3 again, where USE alone closes the table and is recorded as
  // "3:" with no name.
  Translate({"SELECT 3", "USE orders", "SELECT 0", "USE customer", "SELECT C", "USE"});
  EXPECT_EQ(used_.uses, (std::vector<std::string>{"3:orders", "1:customer", "3:"}));
  // IN opens the table in the area it names, which the Use call cannot
  // say; the current area stays current. Other clauses are not carried.
  Check({
      {{"USE customer EXCLUSIVE", "USE orders INDEX ordno IN 2 NOUPDATE", "@ 1,1 GET custno",
        "@ 2,1 GET b->total", "USE orders IN zz"},
       {"Use('customer', @customer, SizeOf(customer)); { EXCLUSIVE }",
        "Use('orders', @orders, SizeOf(orders)); { IN 2 NOUPDATE }",
        "SayGet( 2,  2, '', _custno    , _LI,   5,   0);",
        "SayGet( 2,  3, '', _total     , _R ,   9,   2);", "{ by hand: USE orders IN zz }"},
       {"1: Use does not carry EXCLUSIVE", "2: Use does not carry IN, NOUPDATE",
        "5: USE ... IN: no work area has the alias zz"}},
  });
  // The USE with the unknown alias zz must not reach the work areas at all, so only two entries
  // are recorded.
  EXPECT_EQ(used_.uses, (std::vector<std::string>{"1:customer", "2:orders"}));
}

TEST_F(FreeFormTest, SayBecomesAt) {
  // dBASE gives row then column from 0, the call column then row from 1: @ 5,10 becomes AT(11,  6.
  // Arithmetic of literals is worked out, so 2**2,3^2 is row 4, column 9 and gives AT(10,  5. A
  // PICTURE on a literal is applied during translation: 'ab' under '!XXX' is raised to 'Ab' and
  // filled to four places. Under '99-99' the dash takes the place of the 3 in '1234', giving '12-4
  // ', while @R puts it between and loses no digit.
  Check({
      {{"@ 5,10 SAY \"Name:\""}, {"AT(11,  6, 'Name:');"}},
      {{"  @ 2+3, 10*2 say \"it's\""}, {"  AT(21,  6, 'it''s');"}},
      {{"@ 2**2,3^2 SAY [brackets] + 'and'"}, {"AT(10,  5, 'bracketsand');"}},
      {{"@ 24,79 SAY \"x\"", "@ 0,0 SAY \"\""}, {"AT(80, 25, 'x');", "AT( 1,  1, '');"}},
      {{"@ 1,1 SAY \"Name\" PICTURE \"@!\""}, {"AT( 2,  2, 'NAME');"}},
      {{"@ 1,1 SAY 'abcdef' PICT 'XXX'", "@ 1,1 SAY 'ab' PICTURE '!XXX'"},
       {"AT( 2,  2, 'abc');", "AT( 2,  2, 'Ab  ');"}},
      // A template's other characters stand over the text's, or with @R
      // between them; @S shows so many.
      {{"@ 1,1 SAY '1234' PICTURE '99-99'", "@ 1,1 SAY '1234' PICTURE '@R 99-99'",
        "@ 1,1 SAY 'abcdef' PICTURE '@S4'"},
       {"AT( 2,  2, '12-4 ');", "AT( 2,  2, '12-34');", "AT( 2,  2, 'abcd');"}},
      {{"@ 1,1 SAY \"Total: \" + STR(nTotal)"}, {"AT( 2,  2, 'Total: ' + STR(nTotal));"}},
      // A PICTURE on an expression, or one a literal cannot take, and the
      // other clauses: kept after the call.
      {{"@ 1,1 SAY total PICTURE \"999.99\""},
       {"AT( 2,  2, total); { PICTURE '999.99' }"},
       {"1: AT does not carry PICTURE"}},
      {{"@ 1,1 SAY \"(555)\" PICTURE \"@B (999)\" COLOR \"R/W\""},
       {"AT( 2,  2, '(555)'); { PICTURE '@B (999)' COLOR 'R/W' }"},
       {"1: AT does not carry PICTURE, COLOR"}},
  });
}

TEST_F(FreeFormTest, GetBecomesSayGetWithTheFieldsType) {
  // The arguments are column, row, the SAY text, the variable in the program's own spelling padded
  // to ten places, type, width and decimals. A numeric field without decimals is _LI, one with
  // decimals _R. A PICTURE is dropped without a report only where it repeats the field: 99999 is
  // five digits like CUSTNO, and 9999999.99 is ten places with two decimals like BALANCE. In the
  // last program n gets its literal after the GET, which is too late to give it a type.
  Check({
      {{"USE customer", "@ 6,30 GET CUSTNO PICTURE \"99999\"", "@ 7,30 get custname",
        "@ 11,30 GET BALANCE PICTURE \"9999999.99\"", "@ 12,30 GET SINCE", "@ 13,30 GET NOTES",
        "@ 5,10 SAY \"Name:\" GET CUSTNAME"},
       {"Use('customer', @customer, SizeOf(customer));",
        "SayGet(31,  7, '', _CUSTNO    , _LI,   5,   0);",
        "SayGet(31,  8, '', _custname  , _S ,  30,   0);",
        "SayGet(31, 12, '', _BALANCE   , _R ,  10,   2);",
        "SayGet(31, 13, '', _SINCE     , _D ,   8,   0);",
        "SayGet(31, 14, '', _NOTES     , _M ,  10,   0);",
        "SayGet(11,  6, 'Name:', _CUSTNAME  , _S ,  30,   0);"}},
      // A PICTURE that says more than the type and width, and the clauses
      // SayGet has no place for.
      {{"USE customer", "@ 7,30 GET CUSTNAME PICTURE \"@!\"", "@ 13,30 GET ACTIVE PICTURE \"Y\"",
        "@ 6,30 GET CUSTNO RANGE 1,99999 VALID CUSTNO > 0 COLOR \"W/B\""},
       {"Use('customer', @customer, SizeOf(customer));",
        "SayGet(31,  8, '', _CUSTNAME  , _S ,  30,   0); { PICTURE '@!' }",
        "SayGet(31, 14, '', _ACTIVE    , _L ,   1,   0); { PICTURE 'Y' }",
        "SayGet(31,  7, '', _CUSTNO    , _LI,   5,   0); { RANGE 1,99999 VALID CUSTNO > 0 COLOR "
        "'W/B' }"},
       {"2: SayGet does not carry PICTURE", "3: SayGet does not carry PICTURE",
        "4: SayGet does not carry RANGE, VALID, COLOR"}},
      {{"@ 1,1 SAY \"x\" PICTURE \"@!\" GET n PICTURE \"99\"", "n = 0"},
       {"{ by hand: @ 1,1 SAY 'x' PICTURE '@!' GET n PICTURE '99' }", "n = 0"},
       {"1: no table is open in work area 1, and no literal is stored in n before it"}},
  });
}

TEST_F(FreeFormTest, GetFollowsAliasesSelectAndMemoryVariables) {
  // An unqualified name is looked up in the current area alone: custname fails while area 2 is
  // current and succeeds after SELECT 1. For a memory variable the last value stored decides, so s
  // is 30 wide after SPACE(30), 3 wide after "abc", and unknown after TRIM(s), which is no
  // literal. A numeric PICTURE sets width and decimals of a variable: 999.9 gives 5 and 1, where a
  // plain 0 gives 10 and 0. The ten-character rule cuts names but does not match beginnings, so
  // custom does not find Customer_NA.
  Check({
      {{"USE customer", "SELECT 2", "USE orders", "@ 1,1 GET TOTAL", "@ 2,1 GET customer->custname",
        "@ 3,1 GET A -> CUSTNO", "@ 4,1 GET custname", "SELECT 1", "@ 5,1 GET custname"},
       {"Use('customer', @customer, SizeOf(customer));", "Select(2);",
        "Use('orders', @orders, SizeOf(orders));",
        "SayGet( 2,  2, '', _TOTAL     , _R ,   9,   2);",
        "SayGet( 2,  3, '', _custname  , _S ,  30,   0);",
        "SayGet( 2,  4, '', _CUSTNO    , _LI,   5,   0);", "{ by hand: @ 4,1 GET custname }",
        "Select(1);", "SayGet( 2,  6, '', _custname  , _S ,  30,   0);"},
       {"7: the table in work area 2 has no field custname, and no literal is stored in custname "
        "before it"}},
      // A field comes before a memory variable of its name; M-> names the
      // variable alone.
      {{"custname = SPACE(5)", "USE customer", "@ 1,1 GET custname", "@ 2,1 GET m->custname",
        "@ 3,1 GET M->nosuch"},
       {"custname = SPACE(5)", "Use('customer', @customer, SizeOf(customer));",
        "SayGet( 2,  2, '', _custname  , _S ,  30,   0);",
        "SayGet( 2,  3, '', _custname  , _S ,   5,   0);", "{ by hand: @ 3,1 GET M->nosuch }"},
       {"5: no literal is stored in the memory variable nosuch"}},
      {{"STORE 0 TO n, m", "@ 1,1 GET n", "@ 2,1 GET m PICTURE \"999.9\"", "d = CTOD(\"\")",
        "@ 3,1 GET d", "f = .T.", "@ 4,1 GET f", "s = SPACE(30)", "@ 5,1 GET s PICTURE \"@!\"",
        "s = \"abc\"", "@ 6,1 GET s", "s = TRIM(s)", "@ 7,1 GET s"},
       {"STORE 0 TO n, m", "SayGet( 2,  2, '', _n         , _LI,  10,   0);",
        "SayGet( 2,  3, '', _m         , _R ,   5,   1);", "d = CTOD('')",
        "SayGet( 2,  4, '', _d         , _D ,   8,   0);", "f = .T.",
        "SayGet( 2,  5, '', _f         , _L ,   1,   0);", "s = SPACE(30)",
        "SayGet( 2,  6, '', _s         , _S ,  30,   0); { PICTURE '@!' }", "s = 'abc'",
        "SayGet( 2,  7, '', _s         , _S ,   3,   0);", "s = TRIM(s)",
        "{ by hand: @ 7,1 GET s }"},
       {"9: SayGet does not carry PICTURE",
        "13: no table is open in work area 1, and no literal is stored in s before it"}},
      // Names are told apart by their first ten characters, in any case.
      {{"Customer_NA = SPACE(5)", "@ 1,1 GET CUSTOMER_NB", "@ 2,1 GET custom"},
       {"Customer_NA = SPACE(5)", "SayGet( 2,  2, '', _CUSTOMER_N, _S ,   5,   0);",
        "{ by hand: @ 2,1 GET custom }"},
       {"3: no table is open in work area 1, and no literal is stored in custom before it"}},
  });
}

TEST_F(FreeFormTest, BoxToAndClearBecomeBox) {
  // Top, left, bottom, right become left, top, right, bottom, each one higher: 1,5,21,74 gives
  // Box( 6,  2, 75, 22. CLEAR without TO runs to the last corner, 80 and 25, while a bare @ 23,0
  // clears just the rest of its row, so top and bottom are both 24. The first character of the
  // frame string chooses the style, and nine blanks mean no line.
  Check({
      {{"@ 01,05,21,74 BOX \"" + kDouble + "\"", "@ 4,8,15,71 BOX '" + kSingle + "'",
        "@ 18,08,18,71 BOX \"         \""},
       {"Box( 6,  2, 75, 22, DoubleLine, '');", "Box( 9,  5, 72, 16, SingleLine, '');",
        "Box( 9, 19, 72, 19, NoLine, '');"}},
      {{"@ 6,0 TO 10,40 DOUBLE", "@ 6,0 to 10,40", "@ 3,0 CLEAR TO 9,79", "@ 3,0 CLEAR", "@ 23,0"},
       {"Box( 1,  7, 41, 11, DoubleLine, '');", "Box( 1,  7, 41, 11, SingleLine, '');",
        "Box( 1,  4, 80, 10, NoLine, '');", "Box( 1,  4, 80, 25, NoLine, '');",
        "Box( 1, 24, 80, 24, NoLine, '');"}},
      {{"@ 1,1 TO 5,5 COLOR 'R/W'"},
       {"Box( 2,  2,  6,  6, SingleLine, ''); { COLOR 'R/W' }"},
       {"1: Box does not carry COLOR"}},
      // A fill other than a blank, which Box does not draw.
      {{"@ 1,1,5,5 BOX \"" + kDouble.substr(0, 8) + "\xB0\" COLOR 'R'"},
       {"Box( 2,  2,  6,  6, DoubleLine, ''); { BOX '" + kDouble.substr(0, 8) +
        "\xB0' COLOR 'R' }"},
       {"1: Box does not carry the frame's fill, COLOR"}},
      {{"@ 1,1,5,5 BOX \"xyz\"", "@ 1,1,5,5 BOX cFrame", "@ 1,1,5,5 BOX ''"},
       {"{ by hand: @ 1,1,5,5 BOX 'xyz' }", "{ by hand: @ 1,1,5,5 BOX cFrame }",
        "{ by hand: @ 1,1,5,5 BOX '' }"},
       {"1: the first character of the BOX's frame chooses no Box style",
        "2: the BOX's frame string is not a literal", "3: the BOX's frame string is empty"}},
  });
}

TEST_F(FreeFormTest, CoordinatesOnlyTheRunKnows) {
  // Such a line still gets its call, but is also reported for hand. The expression goes in round
  // brackets before 1 is added, so the addition applies to its whole value, and coordinates that
  // are literals are still worked out: column 5 becomes 6. Several reasons on one line are joined
  // by semicolons. A reason quotes the expression as the program wrote it, with its double quotes,
  // while the call has single ones.
  Check({
      {{"@ ROW()+1, 5 SAY \"next\"", "@ nTop,nLeft TO nTop+2,79", "@ ROW(),0"},
       {"AT( 6, (ROW()+1)+1, 'next');", "Box((nLeft)+1, (nTop)+1, 80, (nTop+2)+1, SingleLine, '');",
        "Box( 1, (ROW())+1, 80, (ROW())+1, NoLine, '');"},
       {"1: the row ROW()+1 is worked out at run time",
        "2: the column nLeft is worked out at run time; the row nTop is worked out at run time; "
        "the bottom row nTop+2 is worked out at run time",
        "3: the row ROW() is worked out at run time"}},
      {{"@ ASC(\"A\"),1 SAY 'x'"},
       {"AT( 2, (ASC('A'))+1, 'x');"},
       {"1: the row ASC(\"A\") is worked out at run time"}},
  });
}

TEST_F(FreeFormTest, EachReasonALineIsLeftForHand) {
  Check({
      {{"USE nosuch", "@ 1,1 GET x"},
       {"{ by hand: USE nosuch }", "{ by hand: @ 1,1 GET x }"},
       {"1: the table was not opened (failure 2: Failure to open NOSUCH.DBF [OpenDbf])",
        "2: the USE of line 1 opened no table (failure 2: Failure to open NOSUCH.DBF [OpenDbf]), "
        "and no literal is stored in x before it"}},
      {{"USE oldfmt"},
       {"{ by hand: USE oldfmt }"},
       {"1: the table was not opened (failure 210: /work/OLDFMT.DBF is not a dBASE database.)"}},
      {{"USE &FILE", "USE (cName) ALIAS t", "@ 1,1 GET t->x"},
       {"{ by hand: USE &FILE }", "{ by hand: USE (cName) ALIAS t }",
        "{ by hand: @ 1,1 GET t->x }"},
       {"1: USE names its table at run time: &FILE", "2: USE names its table at run time: (cName)",
        "3: the USE of line 2 names its table at run time"}},
      {{"USE customer", "@ 1,1 GET nosuch", "@ 2,1 GET zz->x", "@ 3,1 GET &cVar"},
       {"Use('customer', @customer, SizeOf(customer));", "{ by hand: @ 1,1 GET nosuch }",
        "{ by hand: @ 2,1 GET zz->x }", "{ by hand: @ 3,1 GET &cVar }"},
       {"2: the table in work area 1 has no field nosuch, and no literal is stored in nosuch "
        "before it",
        "3: no work area has the alias zz",
        "4: the GET's variable is no name the translation can look up"}},
      {{"SELECT (nArea)", "@ 1,1 GET x", "USE customer", "SELECT 11", "SELECT 1", "USE"},
       {"{ by hand: SELECT (nArea) }", "{ by hand: @ 1,1 GET x }", "{ by hand: USE customer }",
        "{ by hand: SELECT 11 }", "Select(1);", "{ by hand: USE }"},
       {"1: SELECT names its work area at run time: (nArea)",
        "2: the current work area is chosen at run time",
        "3: USE in the work area a SELECT chose at run time",
        "4: work area 11 is beyond the ten dBASE has",
        "6: USE alone closes the table of work area 1"}},
      // Statements dBASE would refuse.
      {{"@ 1,1 SAY \"open", "? 'open", "@ 25,0 SAY \"x\"", "@ 1 SAY \"x\"",
        "@ 1,1 PROMPT \"Quit\""},
       {"{ by hand: @ 1,1 SAY 'open }", "{ by hand: ? 'open }", "{ by hand: @ 25,0 SAY 'x' }",
        "{ by hand: @ 1 SAY 'x' }", "{ by hand: @ 1,1 PROMPT 'Quit' }"},
       {"1: a string does not close", "2: a string does not close",
        "3: row 25 is off the screen (0 to 24)",
        "4: @ takes a row and a column (four coordinates for BOX)",
        "5: no call of the toolkit draws this form of @"}},
  });
}

TEST_F(FreeFormTest, AContinuedStatementStandsOnItsFirstLine) {
  // The pieces are read as one statement: row 5, column 10 and the PICTURE raising x to X come
  // from three lines. The call goes on the first, and the later ones keep only their own comments
  // or stay empty. A statement that is not translated keeps its text on each line, and one left
  // for hand is put in a comment line by line, with the reason repeated on each.
  Check({
      {{"@ 5, ;", "   10 SAY \"x\" ;   && first }", "   PICTURE \"@!\"", "SET TALK ;", "  OFF",
        "CLEAR ;", ""},
       {"AT(11,  6, 'X');", "   {&& first )}", "", "SET TALK ;", "  OFF", "ClrScr;", ""}},
      {{"USE customer", "@ 1,1 GET custno ;", "  RANGE 1,5"},
       {"Use('customer', @customer, SizeOf(customer));",
        "SayGet( 2,  2, '', _custno    , _LI,   5,   0); { RANGE 1,5 }", ""},
       {"2: SayGet does not carry RANGE"}},
      {{"@ 1,1 GET ;", "  x", "@ 2,2 SAY ;"},
       {"{ by hand: @ 1,1 GET ; }", "  { by hand: x }", "{ by hand: @ 2,2 SAY ; }"},
       {"1: no table is open in work area 1, and no literal is stored in x before it",
        "2: no table is open in work area 1, and no literal is stored in x before it",
        "3: SAY without an expression"}},
  });
}

TEST_F(FreeFormTest, AMissingTableNeverStopsTheTranslation) {
  // The missing table costs two lines, the USE and the GET that needs its field; the SAY, CLEAR
  // and READ around them must still be translated.
  const std::vector<OutLine> out = Translate({
      "* ENTRY.PRG",
      "SET TALK OFF",
      "USE nosuch INDEX nosuch",
      "CLEAR",
      "@ 2,5 SAY \"Name:\" GET NAME",
      "@ 3,5 SAY \"City:\"",
      "READ",
      "RETURN",
  });
  // An assertion that stops the test, because the lines below index into out.
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[4].text, "{ by hand: @ 2,5 SAY 'Name:' GET NAME }");
  EXPECT_EQ(out[5].text, "AT( 6,  4, 'City:');");
  EXPECT_EQ(out[7].text, "RETURN");
  // Each line of this program falls under one heading, so the other four counts add up to this
  // one: 1 + 3 + 2 + 2 = 8.
  EXPECT_EQ(counts_.lines, 8);
  EXPECT_EQ(counts_.comments, 1);
  EXPECT_EQ(counts_.translated, 3);  // CLEAR, the SAY, READ
  EXPECT_EQ(counts_.for_hand, 2);
  EXPECT_EQ(counts_.other, 2);
}

// Every line stays within the 255 characters a line holds, and every
// comment it opens it closes: a comment cut short ends in "...}", and a
// call that would not fit is left for hand.
TEST_F(FreeFormTest, LongLinesFitALineAndCloseTheirComments) {
  const auto n = [](std::size_t count, char c) { return std::string(count, c); };
  // The lengths sit on the limit. An asterisk, a blank and 251 letters are 253 characters, and the
  // two braces make 255. One letter more would make 256, so the text is cut to 248 letters to
  // leave room for "...}". In the same way AT with 240 letters is 12 + 240 + 3 = 255 and fits,
  // while 242 letters do not. A call is not cut, since its string would lose text; it is left for
  // hand and only the comment quoting it is cut. A comment that is merely shortened is no reason
  // for hand.
  Check({
      {{"* " + n(251, 'c'), "* " + n(252, 'c')},
       {"{* " + n(251, 'c') + "}", "{* " + n(248, 'c') + "...}"}},
      {{"TEXT", n(255, 't'), "ENDTEXT"}, {"{TEXT}", "{" + n(250, 't') + "...}", "{ENDTEXT}"}},
      {{"? \"" + n(240, 'y') + "\" && " + n(7, 'z')}, {"? '" + n(240, 'y') + "' {&& zz...}"}},
      {{"@ 5,10 SAY \"" + n(240, 'x') + "\"", "@ 5,10 SAY \"" + n(242, 'x') + "\""},
       {"AT(11,  6, '" + n(240, 'x') + "');", "{ by hand: @ 5,10 SAY '" + n(228, 'x') + "...}"},
       {"2: the call is longer than the 255 characters of a line"}},
      {{"@ 1,1 SAY \"a\" COLOR \"" + n(233, 'W') + "\""},
       {"AT( 2,  2, 'a'); { COLOR '" + n(225, 'W') + "...}"},
       {"1: AT does not carry COLOR"}},
  });
}

// A statement continued over a thousand lines must not make the translator hold them all.
TEST_F(FreeFormTest, AStatementTooLongToHoldIsLeftForHandAsItComes) {
  FreeFormTranslator translator(tables_);
  const std::string piece(200, 'x');
  std::size_t given = 0;
  for (int n = 1; n <= 1000; ++n) {
    // Each line is 212 characters and ends in a semicolon, so the statement passes 4096 characters
    // at about the twentieth line.
    translator.Line(n, "@ 1,1 SAY " + piece + " ;");
    const std::vector<OutLine> out = translator.Take();
    given += out.size();
    // Past the limit each line must come out as soon as it goes in. Thirty leaves some room above
    // the twenty or so lines that may be held before that.
    if (n > 30) {
      EXPECT_EQ(out.size(), 1u) << n;  // no more are held
    }
  }
  translator.Line(1001, "CLEAR");
  translator.Line(1002, "CLEAR");
  translator.Finish();
  const std::vector<OutLine> last = translator.Take();
  ASSERT_EQ(given + last.size(), 1002u);
  EXPECT_EQ(last[0].text, "{ by hand: CLEAR }");
  EXPECT_EQ(last[0].for_hand, "longer than the 4096 characters a statement is read to");
  EXPECT_EQ(last[1].text, "ClrScr;");
  // The thousand continued lines and the CLEAR that ends them are each counted, not the statement
  // once.
  EXPECT_EQ(translator.counts().for_hand, 1001);
}

// Lines made of pieces of dBASE in any order, strings left open, brackets
// unbalanced, continuation anywhere: each still gives one line, in order,
// no longer than a line may be, with every comment it opens closed.
TEST_F(FreeFormTest, AnyInputGivesOneLineForEachLine) {
  // None of the pieces may hold an opening brace, since the check of the comments below takes each
  // one in the output for the translator's own.
  const std::vector<std::string> pieces = {
      "@",           " ",       "1",      ",",   "2",        "SAY",    "GET",   "BOX",     "TO",
      "CLEAR",       "PICTURE", "\"@!\"", "'x",  "[",        "]",      "(",     ")",       ";",
      "&&",          "*",       "NOTE",   "USE", "customer", "SELECT", "2",     "ALIAS",   "c",
      "c->custname", "M->",     "STORE",  "=",   "SPACE(3)", ".T.",    "TEXT",  "ENDTEXT", "READ",
      "}",           "\t",      "99",     "^",   "**",       "-",      "&FILE", "\xC9"};
  // The seed is fixed so that a failing line comes up again on the next run.
  std::mt19937 random(20240607);
  std::vector<std::string> program;
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    // Now and then a line longer than a line may be, to be cut.
    const int count = static_cast<int>(random() % (random() % 20 == 0 ? 150 : 12));
    for (int i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
    // Longer than a line may be and ending in the sign of continuation, so the cut and the
    // continuation are tried together.
    if (random() % 50 == 0) line = std::string(300, ';');
    program.push_back(line);
  }
  const std::vector<OutLine> out = Translate(program);
  ASSERT_EQ(out.size(), program.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].number, static_cast<int>(i) + 1);
    // The limit holds for the output even where the input line was longer.
    EXPECT_LE(out[i].text.size(), 255u);
    // No piece holds a "{": each one is a comment the translation opened.
    const std::size_t open = out[i].text.rfind('{');
    // The search is for the last opening brace, and a closing one must follow it. A line without a
    // comment has nothing to check.
    if (open != std::string::npos) {
      EXPECT_NE(out[i].text.find('}', open), std::string::npos) << out[i].text;
    }
  }
  // Lines are counted as they are given, whatever the continuations and TEXT blocks among them
  // join together.
  EXPECT_EQ(counts_.lines, 3000);
}

}  // namespace
}  // namespace kestrel::freeform
