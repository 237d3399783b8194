// Whole lines through the pipeline: keyword rules, the quote rule, the screen
// rules, and the 255-character cut of every rewrite.
#include "translate/convert_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/logging_tables.h"
#include "translate/rule_order.h"

namespace kestrel {
namespace {

// Lines that reach no table: any table call is a test failure.
class NoTables final : public TableLayer {
 public:
  // ADD_FAILURE records the failure and lets the call return, so the conversion still finishes and
  // its output is compared too.
  void Use(std::string_view) override { ADD_FAILURE() << "Use called"; }
  uint8_t FieldNo(std::string_view) override {
    ADD_FAILURE() << "FieldNo called";
    return 0;
  }
  // These three take a field number, not a name, and answer with fixed values without recording
  // anything; the check rests on Use and FieldNo.
  char FieldType(uint8_t) override { return 'C'; }
  uint8_t FieldLen(uint8_t) override { return 0; }
  uint8_t FieldDec(uint8_t) override { return 0; }
};

// Tables and translator are made anew for each call, so no case can depend on the line converted
// before it.
std::string Convert(const std::string& in, DecimalSeparator sep = DecimalSeparator::kPoint) {
  NoTables tables;
  LineTranslator translator(tables, sep);
  return translator.ConvertLine(Line(in)).str();
}

struct Case {
  std::string in, out;
};

// Keywords count only in upper case and from column 1. The argument of SELECT starts at column 8
// whatever stands in column 7: "SELECTB" gives an empty argument, and "SELECT  2" keeps its second
// blank. CLEAR and READ drop the rest of the line.
TEST(ConvertLine, KeywordRulesAndQuotes) {
  const Case cases[] = {
      {"", ""},
      {"*", "{*}"},
      {"* Main menu", "{* Main menu}"},
      {"* \"quoted\"", "{* 'quoted'}"},
      {"SELECT 1", "Select(1);"},
      {"SELECT B", "Select(B);"},
      {"SELECT", "Select();"},
      {"SELECTB", "Select();"},
      {"SELECT  2", "Select( 2);"},
      {"SELECT \"A\"", "Select('A');"},
      {"select 1", "select 1"},
      {" SELECT 1", " SELECT 1"},
      {"CLEAR", "ClrScr;"},
      {"CLEAR GETS", "ClrScr;"},
      {"CLEA", "CLEA"},
      {"READ", "ReadGets;"},
      {"READ SAVE", "ReadGets;"},
      {"? \"Total:\", x", "? 'Total:', x"},
      {"STORE \"It's\" TO x", "STORE 'It's' TO x"},
      {"{already} a brace", "{already} a brace"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.in), c.out) << "input: " << c.in;
}

// Rows and columns change places and each grows by one, padded to at least two characters: "05,10"
// becomes "11,  6", while 99 becomes 100 and takes three. The fields are read at fixed columns, so
// "@ 5,10 SAY" has its keyword one column early and only its quotes change.
TEST(ConvertLine, ScreenRules) {
  // Among the BOX cases the character right after the opening quote picks the frame: this one
  // gives SingleLine, the one below DoubleLine, a blank NoLine, and "x" leaves the line without a
  // Box call.
  const std::string single = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3 ";
  const std::string dbl = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA ";
  const Case cases[] = {
      {"@ 05,10 SAY \"Name:\"", "AT(11,  6, 'Name:');"},
      {"@  5,10 SAY \"Name:\"", "AT(11,  6, 'Name:');"},
      {"@ 00,00 SAY \"x\"", "AT( 1,  1, 'x');"},
      {"@ 24,79 SAY \"x\"", "AT(80, 25, 'x');"},
      {"@ 99,99 SAY x", "AT(100, 100, x);"},
      {"@ 05,10 SAY", "AT(11,  6, );"},
      {"@ 05,10 SAY x PICTURE \"@!\"", "AT(11,  6, x PICTURE '@!');"},
      {"@ 05,10 SAY \"Name\" GET name", "AT(11,  6, 'Name' GET name);"},
      {"@ -1,+5 SAY x", "AT( 6,  0, x);"},
      {"@ AB,1A SAY x", "AT( 2,  1, x);"},
      {"@ 5,10 SAY \"x\"", "@ 5,10 SAY 'x'"},
      {"@ 05,10 say \"x\"", "@ 05,10 say 'x'"},
      {"@ 02,05,10,60 BOX \"" + single + "\"", "Box( 6,  3, 61, 11, SingleLine, '');"},
      {"@ 02,05,10,60 BOX \"" + dbl + "\"", "Box( 6,  3, 61, 11, DoubleLine, '');"},
      {"@ 02,05,10,60 BOX \"         \"", "Box( 6,  3, 61, 11, NoLine, '');"},
      {"@ 02,05,10,60 BOX \"xyz\"", "@ 02,05,10,60 BOX 'xyz'"},
      {"@ 02,05,10,60 BOX", "@ 02,05,10,60 BOX"},
      {"*05,10 SAY \"x\"", "AT(11,  6, 'x'});"},
  };
  // In the last case the comment rule's brace moves SAY from column 8 to column 9, where the
  // screen rule finds it; the closing brace then ends up inside the AT call.
  for (const Case& c : cases) EXPECT_EQ(Convert(c.in), c.out) << "input: " << c.in;
}

TEST(ConvertLine, RewritesKeepAtMost255Characters) {
  // With both braces this would be 256 characters, so the closing one is cut; the 255-character
  // comment below loses its last "c" as well.
  const std::string comment254 = "*" + std::string(253, 'c');
  EXPECT_EQ(Convert(comment254), "{" + comment254);
  const std::string comment255 = "*" + std::string(254, 'c');
  EXPECT_EQ(Convert(comment255), "{" + comment255.substr(0, 254));

  // 7 + 247 + 2 makes 256 characters, which costs the semicolon; one more "s" costs the
  // parenthesis too.
  const std::string select254 = "SELECT " + std::string(247, 's');
  EXPECT_EQ(Convert(select254), "Select(" + select254.substr(7) + ")");
  const std::string select255 = "SELECT " + std::string(248, 's');
  EXPECT_EQ(Convert(select255), "Select(" + select255.substr(7));

  // An AT line is one character longer than its SAY line.
  const std::string say255 = "@ 05,10 SAY " + std::string(243, 'x');
  // 11 + 243 + 2 makes 256, so only the semicolon goes.
  std::string at = Convert(say255);
  EXPECT_EQ(at.size(), 255u);
  EXPECT_EQ(at, "AT(11,  6, " + std::string(243, 'x') + ")");
}

TEST(ConvertLine, EveryResultFitsALine) {
  for (std::size_t len = 0; len <= 255; ++len) {
    for (const char* start : {"*", "SELECT ", "@ 05,10 SAY ", "@ 02,05,10,60 BOX \xDA"}) {
      std::string in = std::string(start) + std::string(len, '"');
      // The input itself is held to 255 characters, so a longer result could come only from what a
      // rewrite adds.
      in.resize(std::min<std::size_t>(in.size(), 255));
      EXPECT_LE(Convert(in).size(), 255u);
    }
  }
}

// The step that gave each line its final form, the lines one after another
// through one translator, by the steps alone and by ConvertInto, each way
// with one note for all the lines: nothing is left in a note from the line
// before, whichever way either line took.
TEST(ConvertLine, NotesTheStepThatGaveEachLineItsFinalForm) {
  // A later step replaces an earlier one's note: the SAY line under the brace is rewritten first
  // as a comment, then as SAY, and RewriteSay is expected.
  const struct {
    std::string_view line;
    Rewrite step;  // null: no step changed the line
  } cases[] = {
      {"@ 04,10 GET CUSTNAME", RewriteGet},
      {"x = \"text\"", RewriteQuotes},
      {"DO WHILE .T.", nullptr},
      {"USE CUSTOMER", RewriteUse},
      {"", nullptr},
      {"* a \"quoted\" comment", RewriteComment},
      {"*      SAY \"under the brace\"", RewriteSay},
      {"@ 01,00,10,79 BOX \"\xC9\xCD\"", RewriteBox},
      {"@  1, 0,10,79 BOX \"\xC9\xCD\"", RewriteBox},
      {"@ 01,00,10,79 BOX \"no frame\"", RewriteQuotes},
      {"@ 01,00,10,79 BOX no frame", nullptr},
      {"@ 02,10 SAY \"Name\"", RewriteSay},
      {"@  2,10 SAY \"Name\"", RewriteSay},
      {"SELECT \"A\"", RewriteSelect},
      {"CLEAR", RewriteClear},
      {"READ", RewriteRead},
      {"  @ 02,10 SAY \"indented\"", RewriteQuotes},
  };
  // NoTables would not do here, as the lines include USE and GET.
  testing::LoggingTables tables;
  LineTranslator translator(tables, DecimalSeparator::kPoint);
  FinalStep by_steps, as_run;
  char room[kLineRoom];
  for (const auto& c : cases) {
    const Line in(c.line);
    int expected = 0;
    // Looks up the step's number in kRules; a null step matches no rule there, so 0 stays and
    // stands for "unchanged".
    for (const Rule& rule : kRules) expected = rule.rewrite == c.step ? rule.step : expected;
    translator.ConvertByRules(in.text(), room, by_steps);
    EXPECT_EQ(by_steps.step(), expected) << "by the steps: " << c.line;
    // This overwrites the text ConvertByRules left in room; only the notes are compared here.
    translator.ConvertInto(in.text(), room, as_run);
    EXPECT_EQ(as_run.step(), expected) << c.line;
  }
}

}  // namespace
}  // namespace kestrel
