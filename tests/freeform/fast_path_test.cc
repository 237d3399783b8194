// The fast path of the free-form translation held to the general one: the
// same programs through both give the same lines, the same reasons and the
// same counts, whether a statement is one the fast path writes or one it
// hands back.
#include <gtest/gtest.h>

#include <random>

#include "freeform/free_form_translator.h"
#include "support/fake_work_areas.h"

namespace kestrel::freeform {
namespace {

using testing::FakeWorkAreas;
using Paths = FreeFormTranslator::Paths;

// What one translation leaves, in a form that can be compared: each output line is flattened to a
// string, so two runs are held together by plain vector equality and a mismatch prints readably.
struct Run {
  std::vector<std::string> lines;  // "n: text | why"
  FreeFormCounts counts;
};

// Feeds the program line by line to a translator of its own, by the way `paths` selects, and
// gathers what it gives. The work areas are new on each call too, so a USE or SELECT in one run
// cannot reach the run it is compared with.
Run Translate(const std::vector<std::string>& program, Paths paths) {
  FakeWorkAreas tables;
  // The programs name this table and these fields, as in "USE customer" or "GET custno", so the
  // names here have to stay in step with them.
  tables.Add(
      "CUSTOMER",
      {{"CUSTNO", "", 'N', 5, 0}, {"CUSTNAME", "", 'C', 30, 0}, {"BALANCE", "", 'N', 10, 2}});
  // The translator is declared after the work areas it is given, so it is destroyed before them.
  FreeFormTranslator translator(tables, nullptr, paths);
  Run run;
  const auto take = [&] {
    for (const OutLine& line : translator.Take()) {
      // The reason is added only where there is one. Even an empty reason leaves its " | ", so a
      // line with a reason never equals the same line without one.
      run.lines.push_back(std::to_string(line.number) + ": " + line.text +
                          (line.for_hand ? " | " + *line.for_hand : ""));
    }
  };
  for (std::size_t i = 0; i < program.size(); ++i) {
    translator.Line(static_cast<int>(i) + 1, program[i]);
    take();
  }
  // The input may end inside a statement, as a program whose last line is "@ 1,1 SAY 'open' ;"
  // does. What the translator gives out only at the end is therefore collected by one more take(),
  // and the counts are read after that.
  translator.Finish();
  take();
  run.counts = translator.counts();
  return run;
}

// Neither result is held to a fixed text, only to the other, so a new program can be added without
// writing down its expected output.
void ExpectSameBothWays(const std::vector<std::string>& program) {
  const Run fast = Translate(program, Paths::kFast);
  const Run general = Translate(program, Paths::kGeneralOnly);
  // The leading :: is needed: inside kestrel a plain testing:: finds kestrel::testing, not
  // GoogleTest's namespace. The whole program is shown with each failure.
  const std::string shown = ::testing::PrintToString(program);
  EXPECT_EQ(fast.lines, general.lines) << shown;
  // The counts are compared field by field, so a field added to FreeFormCounts is checked only
  // once it has a line here.
  EXPECT_EQ(fast.counts.lines, general.counts.lines) << shown;
  EXPECT_EQ(fast.counts.translated, general.counts.translated) << shown;
  EXPECT_EQ(fast.counts.comments, general.counts.comments) << shown;
  EXPECT_EQ(fast.counts.other, general.counts.other) << shown;
  EXPECT_EQ(fast.counts.for_hand, general.counts.for_hand) << shown;
}

// The forms the fast path writes, and beside each the near forms it must
// hand back: each program on its own, then all of them as one program, so
// that what one statement leaves (a TEXT block, a variable's type, a
// statement still open) meets the next.
const std::vector<std::vector<std::string>> kPrograms = {
    {"", "   ", "\t", "* a \"comment\" } here", "  NOTE x", "NOTE&&x", "note;", "  && alone"},
    {"SET TALK OFF", "? \"Done\"  && \"said\" }", "? 'open", "x = 1 && @ 2,2 SAY", "x==1",
     "m->x = 2", "CLEAR = 1", "x := 5", "? [a] + ['b']"},
    {"CLEAR", "clea", "CLEAR SCREEN", "CLEAR scre", "CLEAR GETS", "CLEAR(1)", "CLS", "CLS x",
     "READ", "read save", "READX"},
    {"USE customer", "@ 1,1 GET custno", "@ 2,2 SAY 'Name' GET custname", "SELECT 2",
     "@ 3,3 GET balance", "SELECT 1", "@ 4,4 GET Balance", "@ 4,4 GET customer->custno",
     "PROCEDURE p", "FUNC f"},
    {"m1 = 12",
     "@ 1,1 GET m1",
     "STORE SPACE(8) TO m2",
     "@ 2,2 SAY 'x' GET m2",
     "STORE 1 TO m3, m4",
     "@ 3,3 GET m4",
     "STORE \"abc\" TO m5",
     "@ 4,4 GET m5",
     "STORE 'a' TO",
     "m5 = m5 + 1",
     "@ 5,5 GET m5",
     "@ 6,6 GET m6",
     "STOR .T. TO m7",
     "@ 7,7 GET m7 PICTURE 'L'",
     "@ 7,7 GET M->m7",
     "STORE SPACE(120) TO m8",
     "@ 8,8 GET m8",
     "m9 = SPACE(1234)",
     "@ 9,9 GET m9",
     "m10 = 12.345",
     "@ 10,10 GET m10",
     "m11 = SPACE(100)",
     "@ 11,11 GET m11"},
    {"@ 5,10 SAY \"it's\"", "@ 5,10 SAY 'a' + \"b\" + [c]", "@ 5,10 SAY x + 'y'",
     "@ 5,10 SAY 'x' PICTURE '@!'", "@ 5,10 SAY", "@ 5,10 SAY 'x' GET", "@ 5,10 GET m1 SAY 'x'",
     "@ 5,10 SAY to", "@ 5,10 SAY STR(n, 5)", "@ 5,10 SAY a, b, c, d, e", "@ 5,10 SAY 'x"},
    {"@ 2+3, 10*2 SAY 'a'",
     "@ (4), 7 - 3 SAY 'b'",
     "@ 2**2, 3^2 SAY 'c'",
     "@ 7/2, 9/3 SAY 'd'",
     "@ -1, 5 SAY 'e'",
     "@ 25, 5 SAY 'f'",
     "@ 5, 80 SAY 'g'",
     "@ row, 5 SAY 'h'",
     "@ (1)+(2), 005 SAY 'i'",
     "@ 123456, 1 SAY 'j'",
     "@ 1.5, 2 SAY 'k'",
     "@ 1,2,3 SAY 'l'",
     "@ , 2 SAY 'm'",
     "@ 99999*99999, 1 SAY 'n'",
     "@ 24, 79 SAY 'o'",
     "@ 0, 0 SAY 'p'",
     "@ )4), 5 SAY 'q'",
     "@ (4(, 5 SAY 'r'",
     "@ 4 -, 5 SAY 's'",
     "@ 4 5, 5 SAY 't'",
     "@ 4+-5, 9 SAY 'u'",
     "@ ( 4 ) , 2 * 3 SAY 'v'",
     "@ 12+13, 3*4 - 1 SAY 'w'",
     "@ \t4\t, 050 SAY 'x'",
     "@ 30 - 9, 99 - 20 SAY 'y'",
     "@ (4)), 5 SAY 'z'",
     "@ 4, 5 -9 SAY 'a'",
     "@ 12, 4 & 2 SAY 'b'",
     "@ 9*3, 1 SAY 'c'",
     "@" + std::string(30, ' ') + "12 + 3, 4 SAY 'd'",
     "@ 1, 2" + std::string(30, ' ') + "SAY 'e'"},
    {"@ 1,2,3,4 BOX \"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3\"", "@ 1,2,3,4 BOX '' + '\xC9\xCD'",
     "@ 1,2,3,4 BOX frame", "@ 1,2,3,4 BOX 'x'", "@ 1,2,3,4 BOX", "@ 1,2,3,4 SAY 'x'",
     "@ 1,2 BOX 'x'", "@ 1,2,3,4 BOX '        ' COLOR 'W'", "@ 1,2,3,25 BOX '  '"},
    {"@ 5,10 SAY (\"abc\")", "@ 5,10 SAY ('a') + ([b] + \"c\")", "@ 5,10 SAY ('a'", "@ 5,10 SAY ()",
     "@ 5,10 SAY (x)", "@ 5,10 SAY CHR(219)+SPACE(2)", "STORE ('ab') TO m8", "@ 6,6 GET m8",
     "@ 1,2,3,4 BOX (\"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3\")", "@ 1,2,3,4 BOX ('\xC9') + ('\xCD')",
     "@ 5,10 SAY 'x' PICT ('!')"},
    {"@ 1,2 TO 3,4", "@ 1,2 TO 3,4 DOUBLE", "@ 1,2 TO 3,4 doub", "@ 1,2 TO 3,4 DOUBLE x",
     "@ 1,2 TO 3", "@ 1,2 TO 3,4,5", "@ 1,2 TO 3,80", "@ 1,2 TO 3,4 COLOR 'R'", "@ 1,2 TO a,4"},
    {"@ 1,2 CLEAR", "@ 1,2 CLEAR TO 3,4", "@ 1,2 CLEAR x TO 3,4", "@ 1,2 CLEA TO 30,4", "@ 1,2",
     "@ 1,2 FILL TO 3,4", "@ 1,2 xyz", "@1,2 MENU"},
    {"TEXT", "  @ 4,4 SAY \"help\" }", "ENDTEXT && done", "text junk", "x", "endtext", "Text",
     "  line", "ENDT"},
    {"@ 5,10 ;", "  SAY 'a' && first", "@ 5,10 SAY ;", "  'b' ;", "", "@ 6,6 GET ;", "m1", ";",
     "* now a comment", "CLEAR ;", "  SCREEN", "x = ;", "  1 && one", "TEXT ;", "", "ENDTEXT",
     "\t  @ 2,2 ;", "SAY 'indented'", "@ 1,1 SAY 'open' ;"},
};

TEST(FastPathTest, EachFormGivesWhatTheGeneralPathGives) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& program : kPrograms) {
    ExpectSameBothWays(program);
    all.insert(all.end(), program.begin(), program.end());
  }
  // Runs last, so a form that differs on its own is first reported with its short program.
  ExpectSameBothWays(all);
}

TEST(FastPathTest, LongLinesAndLongStatementsGiveWhatTheGeneralPathGives) {
  // With the 12 characters before it and the closing quote, this makes the first line below 12 +
  // 242 + 1 = 255 characters long. The second, which holds the text twice, comes to 492.
  const std::string text(242, 'x');
  ExpectSameBothWays({"@ 5,10 SAY \"" + text + "\"", "? \"" + text + "\" && " + text,
                      "@ 5,10 SAY '" + std::string(120, '\'') + "'"});
  std::vector<std::string> continued;
  // Each line ends in a semicolon, so the 40 lines of 212 characters are one statement, and the
  // CLEAR after them is its last part and not a command of its own.
  for (int n = 0; n < 40; ++n) continued.push_back("@ 1,1 SAY " + std::string(200, 'x') + " ;");
  continued.push_back("CLEAR");
  ExpectSameBothWays(continued);
  // Continued over more lines than the fast path holds, and fewer.
  for (std::size_t lines : {8u, 9u, 10u}) {
    // `lines` counts the lines that end in a semicolon: for 8 these are "@ 1, 1 ;" and seven bare
    // ones, and "SAY 'x'" then makes a ninth line.
    std::vector<std::string> program(lines - 1, "  ;");
    program.insert(program.begin(), "@ 1, 1 ;");
    program.push_back("SAY 'x'");
    ExpectSameBothWays(program);
  }
}

// Lines made of pieces of dBASE in any order: whatever they make, both
// paths make the same of it.
TEST(FastPathTest, AnyLinesGiveWhatTheGeneralPathGives) {
  // Some pieces are whole fragments, such as "@ 1,2 " and "GET m1", so that valid statements turn
  // up among the nonsense. A lone quote, a bracket or a semicolon leaves things open. Adding or
  // moving a piece changes the lines that are drawn.
  const std::vector<std::string> pieces = {
      "@",        " ",       "1",    ",",       "2",      "SAY",     "GET",    "BOX",   "TO",
      "CLEAR",    "PICTURE", "'x'",  "\"y\"",   "[z]",    "'",       "(",      ")",     ";",
      "&&",       "*",       "NOTE", "USE",     "m1",     "SELECT",  "STORE",  "=",     "+",
      "SPACE(3)", ".T.",     "TEXT", "ENDTEXT", "READ",   "}",       "\t",     "99",    "-",
      "**",       "DOUBLE",  "\xC9", "m1 = 5",  "@ 1,2 ", "SAY 'a'", "GET m1", "custno"};
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing program comes
  // back on the next run. The remainder is taken directly because the results of the library's
  // distributions may differ between implementations.
  std::mt19937 random(20270104);
  // The generator runs on from round to round, so each round draws further lines, while the
  // translators start anew.
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> program = {"USE customer"};
    for (int n = 0; n < 400; ++n) {
      std::string line;
      // From 0 to 9 pieces: with 0 the line is empty, which also tests an empty line after a
      // semicolon or within a TEXT block.
      const int count = static_cast<int>(random() % 10);
      for (int i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
      program.push_back(line);
    }
    ExpectSameBothWays(program);
  }
}

}  // namespace
}  // namespace kestrel::freeform
