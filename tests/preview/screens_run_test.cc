// Whole runs of kestrel-screens in-process against the fake platform: what
// is drawn where, what is listed, the Pascal side, the page, and every way
// a run is refused.
#include "kestrel_screens/screens_run.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/system/system_help.h"
#include "run/console_text.h"
#include "run/failure_text.h"
#include "run/header_block.h"
#include "support/fake_platform.h"
#include "support/table_builder.h"

namespace kestrel::screens {
namespace {

using kestrel::testing::FakeConsole;
using kestrel::testing::FakePlatform;

struct Outcome {
  int code;
  std::string out;      // standard output: the screens
  std::string console;  // standard error: the messages
  // The lines of standard output.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) {
      lines.push_back(out.substr(at, nl - at));
    }
    return lines;
  }
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// Code points of a UTF-8 row, for checking columns.
std::u32string Decoded(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    auto cp = static_cast<char32_t>(n == 1 ? b : (b & (0x7F >> n)));
    for (int k = 1; k < n; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

class ScreensRunTest : public ::testing::Test {
 protected:
  Outcome RunWith(const std::vector<std::string>& args) {
    const int code = RunScreens(args, p_.platform, out_);
    return {code, out_.bytes, p_.console.bytes};
  }
  void AddProgram(const std::string& name, const std::string& text) {
    p_.files.AddFile("/work/" + name, text);
  }
  void AddCustomerTable() {
    p_.files.AddFile("/work/CUSTOMER.DBF",
                     testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}}));
  }
  // Row `row` (1-based) of the screen whose title is line `title` (0-based).
  std::u32string Row(const Outcome& o, std::size_t title, int row) {
    return Decoded(o.Lines().at(title + static_cast<std::size_t>(row)));
  }

  FakePlatform p_;
  FakeConsole out_;
};

const std::string kEntry =
    "USE CUSTOMER\r\n"
    "CLEAR\r\n"
    "@ 05,10 SAY \"Name:\"\r\n"
    "@ 05,16 GET CUSTNAME\r\n"
    "@ 06,16 GET BALANCE\r\n"
    "READ\r\n";

TEST_F(ScreensRunTest, DrawsFieldsAsWideAsTheTableSays) {
  AddCustomerTable();
  AddProgram("ENTRY.PRG", kEntry);
  const Outcome o = RunWith({"ENTRY"});
  EXPECT_EQ(o.code, kExitClean) << o.console;
  ASSERT_EQ(o.Lines().size(), 27u);
  EXPECT_EQ(o.Lines()[0], "ENTRY.PRG lines 2-6");
  const std::u32string row6 = Row(o, 0, 6);
  ASSERT_EQ(row6.size(), 80u);
  EXPECT_EQ(row6.substr(10, 5), U"Name:");
  EXPECT_EQ(row6.substr(16, 21), std::u32string(20, U'\u2591') + U" ");
  EXPECT_EQ(Row(o, 0, 7).substr(16, 11), std::u32string(10, U'\u2591') + U" ");
  EXPECT_EQ(o.Lines()[26], "");
  EXPECT_EQ(o.console, "");
}

// The preview writes no table: a read-only one gives the fields' widths,
// while the lines kestrel would translate are judged as kestrel, which
// opens its tables for writing too, would meet them.
TEST_F(ScreensRunTest, AReadOnlyTableIsDrawnFromWhileKestrelsFailureIsShown) {
  p_.files.AddFile("/work/CUSTOMER.DBF",
                   testing::DbaseIIITable({{"CUSTNAME", 'C', 20}, {"BALANCE", 'N', 10, 2}}),
                   /*writable=*/false);
  AddProgram("ENTRY.PRG", kEntry);
  const Outcome o = RunWith({"ENTRY"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(Row(o, 0, 6).substr(16, 21), std::u32string(20, U'\u2591') + U" ");
  EXPECT_EQ(o.console,
            "kestrel-screens: ENTRY.PRG line 1: Failure to open /work/CUSTOMER.DBF "
            "[OpenDbf] (failure 5: File access denied)\n");
}

TEST_F(ScreensRunTest, AMissingTableMarksTheFieldsAndIsReported) {
  AddProgram("ENTRY.PRG", kEntry);
  const Outcome o = RunWith({"ENTRY"});
  EXPECT_EQ(o.code, kExitProblems);
  // Still drawn: the text, and each field marked over its name's width.
  EXPECT_EQ(Row(o, 0, 6).substr(10, 14), U"Name: ????????");
  EXPECT_EQ(Row(o, 0, 7).substr(16, 8), U"??????? ");
  const std::vector<std::string> lines = o.Lines();
  EXPECT_EQ(lines.at(26), "  To check (2):");
  EXPECT_EQ(lines.at(27),
            "    ENTRY.PRG line 4: field CUSTNAME not found: the USE of line 1 opened no table "
            "(failure 2: File not found)");
  // Told once, at the USE that failed.
  EXPECT_EQ(o.console,
            "kestrel-screens: ENTRY.PRG line 1: Failure to open /work/CUSTOMER.DBF "
            "[OpenDbf] (failure 2: File not found)\n");
}

TEST_F(ScreensRunTest, AFieldTheTableLacksIsMarked) {
  AddCustomerTable();
  AddProgram("ENTRY.PRG", "USE CUSTOMER\r\n@ 05,16 GET NOSUCH\r\n");
  const Outcome o = RunWith({"ENTRY"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(Row(o, 0, 6).substr(16, 7), U"?????? ");
  EXPECT_NE(o.out.find("    ENTRY.PRG line 2: field NOSUCH not found: the open table has no such "
                       "field"),
            std::string::npos)
      << o.out;
}

TEST_F(ScreensRunTest, ScreensRunFromClearToRead) {
  AddProgram("P.PRG",
             "SET TALK OFF\r\n"            // 1: a block with nothing drawn
             "CLEAR\r\n"                   // 2
             "@ 01,00 SAY \"first\"\r\n"   // 3
             "READ\r\n"                    // 4
             "CLEAR\r\n"                   // 5
             "@ 02,00 SAY \"second\"\r\n"  // 6
             "READ\r\n"                    // 7
             "@ 03,00 SAY \"third\"\r\n"   // 8: no CLEAR: drawn over the second
             "READ\r\n"                    // 9
             "CLEAR\r\n"                   // 10: nothing drawn up to the end
             "RETURN\r\n");
  const Outcome o = RunWith({"P"});
  const std::vector<std::string> lines = o.Lines();
  ASSERT_EQ(lines.size(), 3u * 27u);
  EXPECT_EQ(lines[0], "P.PRG lines 2-4");
  EXPECT_EQ(lines[27], "P.PRG lines 5-7");
  EXPECT_EQ(lines[54], "P.PRG lines 8-9");
  EXPECT_EQ(Row(o, 0, 2).substr(0, 5), U"first");
  EXPECT_EQ(Row(o, 27, 2).substr(0, 5), U"     ");
  EXPECT_EQ(Row(o, 54, 3).substr(0, 6), U"second");
  EXPECT_EQ(Row(o, 54, 4).substr(0, 5), U"third");
}

TEST_F(ScreensRunTest, LinesLeftAsTheyAreAreListedUnderTheirScreen) {
  AddProgram("P.PRG",
             "CLEAR\r\n"
             "   @ 05,10 SAY \"indented\"\r\n"
             "@ 5,10 SAY \"free-form\"\r\n"
             "@ 02,05,10,60 BOX \"xyz\"\r\n"
             "@ 01,01 TO 05,20\r\n"
             "@ 05,10 SAY \"drawn\"\r\n"
             "READ\r\n");
  const Outcome o = RunWith({"P"});
  EXPECT_EQ(o.code, kExitClean);  // work to do, not a fault
  const std::vector<std::string> lines = o.Lines();
  const std::vector<std::string> listed(lines.begin() + 26, lines.end() - 1);
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "  Left by hand (4):",
                        "    P.PRG line 2: by hand: @ 05,10 SAY \"indented\"",
                        "    P.PRG line 3: by hand: @ 5,10 SAY \"free-form\"",
                        "    P.PRG line 4: by hand: @ 02,05,10,60 BOX \"xyz\"",
                        "    P.PRG line 5: by hand: @ 01,01 TO 05,20",
                    }));
}

TEST_F(ScreensRunTest, FreeFormIsJudgedAgainstTheFreeFormTranslation) {
  AddProgram("P.PRG",
             "clear\r\n"
             "   @ 05,10 SAY \"indented\"\r\n"
             "@5 , 2+3 say 'free-form'\r\n"
             "@ 1,1 TO 5,20 ;\r\n"
             "   DOUBLE\r\n"
             "@ 02,05,10,60 BOX \"xyz\"\r\n"
             "READ\r\n");
  const Outcome o = RunWith({"--free-form", "P"});
  EXPECT_EQ(o.code, kExitClean) << o.console;
  const std::vector<std::string> lines = o.Lines();
  // Each statement is drawn where the free-form translation draws it: only
  // the BOX whose frame chooses no style is left.
  const std::vector<std::string> listed(lines.begin() + 26, lines.end() - 1);
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "  Left by hand (1):",
                        "    P.PRG line 6: by hand: @ 02,05,10,60 BOX \"xyz\"",
                    }));
}

// Text that runs past the edge is cut there; a place off the screen dBASE
// refuses, and nothing of it is drawn.
TEST_F(ScreensRunTest, DrawingsPastTheEdgeAreClippedAndOffTheScreenNotRead) {
  AddProgram("P.PRG",
             "@ 24,75 SAY \"too long\"\r\n"
             "@ 20,70,30,99 BOX \"ABCDEFGH\"\r\n"
             "@ -5,00 SAY \"above\"\r\n"
             "@ 5,5 TO 2,2\r\n");
  const Outcome o = RunWith({"P"});
  // A clipped drawing is no difference; a statement dBASE refuses is a fault.
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(Row(o, 0, 25).substr(75), U"too l");
  EXPECT_EQ(Row(o, 0, 21).substr(70, 10), U"          ");
  // Corners in either order frame the same rectangle.
  EXPECT_EQ(Row(o, 0, 3).substr(2, 4), U"\u250C\u2500\u2500\u2510");
  EXPECT_EQ(Row(o, 0, 6).substr(2, 4), U"\u2514\u2500\u2500\u2518");
  const std::vector<std::string> lines = o.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 26, lines.begin() + 30),
            (std::vector<std::string>{
                "  To check (3):", "    P.PRG line 1: clipped: drawn partly outside the screen",
                "    P.PRG line 2: not read (bottom row 30 is off the screen (0 to 24)): @ "
                "20,70,30,99 BOX \"ABCDEFGH\"",
                "    P.PRG line 3: not read (row -5 is off the screen (0 to 24)): @ -5,00 SAY "
                "\"above\""}));
}

// An expression without a PICTURE or a field, or a field without a width,
// is as wide as the run makes it: cut at the screen's edge, never clipped.
TEST_F(ScreensRunTest, AWidthNotKnownIsNeverClipped) {
  AddProgram("P.PRG",
             "@ 05,75 SAY TRIM(customer->city) + state\r\n"
             "@ 06,75 GET mlongname\r\n");
  const Outcome o = RunWith({"P"});
  EXPECT_EQ(o.code, kExitClean) << o.out;
  EXPECT_EQ(Row(o, 0, 6).substr(75), U"TRIM(");
  EXPECT_EQ(Row(o, 0, 7).substr(75), U"?????");
  EXPECT_EQ(o.out.find("clipped"), std::string::npos) << o.out;
}

TEST_F(ScreensRunTest, FramesComeFromTheFrameString) {
  // The frame character is the single-line corner; the rest is the program's.
  AddProgram("P.PRG", "@ 00,00,02,03 BOX \"\xDA-+|/=\\!*\"\r\n@ 04,00,05,01 BOX \"\xC9\"\r\n");
  const Outcome o = RunWith({"P"});
  EXPECT_EQ(Row(o, 0, 1).substr(0, 5), U"\u250C--+ ");
  EXPECT_EQ(Row(o, 0, 2).substr(0, 5), U"!**| ");
  EXPECT_EQ(Row(o, 0, 3).substr(0, 5), U"\\==/ ");
  // A short frame string: the sides it lacks come from its style.
  EXPECT_EQ(Row(o, 0, 5).substr(0, 3), U"\u2554\u2557 ");
  EXPECT_EQ(Row(o, 0, 6).substr(0, 3), U"\u255A\u255D ");
}

TEST_F(ScreensRunTest, APascalSourceIsComparedCellByCell) {
  const std::string program =
      "CLEAR\r\n@ 05,10 SAY \"Name:\"\r\nREAD\r\nCLEAR\r\n@ 00,00 SAY \"x\"\r\nREAD\r\n";
  AddProgram("P.PRG", program);
  p_.files.AddFile(
      "/work/SAME.PAS",
      "{ header\r\n  AT(1, 1, 'no') }\r\nClrScr;\r\nAT(11,  6, 'Name:');\r\nReadGets;\r\n"
      "clrscr; at(1, 1, 'x'); readgets;\r\n");
  const Outcome same = RunWith({"P", "SAME.PAS"});
  EXPECT_EQ(same.code, kExitClean) << same.out;
  EXPECT_EQ(same.Lines()[0], "P.PRG lines 1-3 | SAME.PAS lines 3-5 | 0 cells differ");
  EXPECT_EQ(same.Lines()[27], "P.PRG lines 4-6 | SAME.PAS line 6 | 0 cells differ");

  out_.bytes.clear();
  p_.files.AddFile("/work/EDITED.PAS", "ClrScr;\r\nAT(11, 6, 'Nome:');\r\nReadGets;\r\n");
  const Outcome edited = RunWith({"P", "EDITED.PAS"});
  EXPECT_EQ(edited.code, kExitProblems);
  const std::vector<std::string> lines = edited.Lines();
  EXPECT_EQ(lines[0], "P.PRG lines 1-3 | EDITED.PAS lines 1-3 | 1 cell differs");
  EXPECT_EQ(Decoded(lines[6]).substr(80, 3), U" ! ");
  EXPECT_EQ(Decoded(lines[5]).substr(80, 3), U" \u2502 ");
  EXPECT_EQ(lines[26], "  Differs otherwise (1):");
  EXPECT_EQ(lines[27],
            "  ! P.PRG line 2 (EDITED.PAS line 2): a real edit: the Pascal draws here otherwise "
            "than the program");
  // Rows and columns as dBASE counts them, as the notes do: @ 05,11.
  EXPECT_EQ(lines[28], "  row 5 differs at columns 11");
  // The second screen has no partner: compared with a blank screen.
  EXPECT_EQ(lines[30], "P.PRG lines 4-6 | EDITED.PAS: no screen | 1 cell differs");
}

// A hand-finished Pascal is aligned screen by screen: a screen it adds or
// leaves out stands alone and shifts no other pair.
TEST_F(ScreensRunTest, AScreenAddedOrRemovedShiftsNoOtherPair) {
  AddProgram("P.PRG",
             "CLEAR\r\n@ 01,00 SAY \"first\"\r\nREAD\r\n"
             "CLEAR\r\n@ 02,00 SAY \"second\"\r\nREAD\r\n"
             "CLEAR\r\n@ 03,00 SAY \"third\"\r\nREAD\r\n");
  const std::string first = "ClrScr; AT(1, 2, 'first'); ReadGets;\r\n";
  const std::string second = "ClrScr; AT(1, 3, 'second'); ReadGets;\r\n";
  const std::string third = "ClrScr; AT(1, 4, 'third'); ReadGets;\r\n";
  const std::string added = "ClrScr; AT(1, 9, 'added by hand'); ReadGets;\r\n";
  const struct {
    std::string pascal;
    std::vector<std::string> titles;
  } cases[] = {
      {first + third,
       {"P.PRG lines 1-3 | P.PAS line 1 | 0 cells differ",
        "P.PRG lines 4-6 | P.PAS: no screen | 6 cells differ",
        "P.PRG lines 7-9 | P.PAS line 2 | 0 cells differ"}},
      {first + added + second + third,
       {"P.PRG lines 1-3 | P.PAS line 1 | 0 cells differ",
        "P.PRG: no screen | P.PAS line 2 | 11 cells differ",
        "P.PRG lines 4-6 | P.PAS line 3 | 0 cells differ",
        "P.PRG lines 7-9 | P.PAS line 4 | 0 cells differ"}},
  };
  for (const auto& c : cases) {
    p_.files.AddFile("/work/P.PAS", c.pascal);
    out_.bytes.clear();
    std::vector<std::string> titles;
    for (const std::string& line : RunWith({"P", "P.PAS"}).Lines()) {
      if (line.find(" | ") != std::string::npos && line.find("differ") != std::string::npos)
        titles.push_back(line);
    }
    EXPECT_EQ(titles, c.titles);
  }
}

// Rows left blank on both screens match nothing: a one-line title screen
// is no partner for a form that kept only its footer.
TEST_F(ScreensRunTest, BlankRowsAreNoMatchWhenScreensAreAligned) {
  std::string form = "CLEAR\r\n@ 00,00 SAY \"Title\"\r\nREAD\r\nCLEAR\r\n";
  for (int row = 0; row <= 10; ++row) form += "@ " + std::to_string(row) + ",00 SAY \"Line\"\r\n";
  form += "@ 20,00 SAY \"Footer\"\r\nREAD\r\n";
  AddProgram("P.PRG", form);
  p_.files.AddFile("/work/P.PAS",
                   "ClrScr; AT(1, 1, 'Cabecera'); AT(1, 21, 'Footer'); ReadGets;\r\n");
  std::vector<std::string> titles;
  for (const std::string& line : RunWith({"P", "P.PAS"}).Lines()) {
    if (line.find(" | ") != std::string::npos) titles.push_back(line);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "P.PRG lines 1-3 | P.PAS: no screen | 5 cells differ",
                        "P.PRG lines 4-17 | P.PAS line 1 | 47 cells differ",
                    }));
}

TEST_F(ScreensRunTest, OnATerminalScreensAreInColourAndInputBytesStayGlyphs) {
  out_.terminal = true;
  AddProgram("P\x1B[2J.PRG", "@ 01,00 SAY \"\x1B]0;owned\x07\"\r\n@ 02,00 SAY name\r\n");
  const Outcome o = RunWith({"P\x1B[2J.PRG"});
  // The expression in yellow (its place bright, the rest of its source,
  // whose width is not known, dim), the text in grey.
  EXPECT_NE(o.out.find("\x1b[0;93;40mn\x1b[0;33;40mame"), std::string::npos);
  EXPECT_NE(o.out.find("\x1b[0;37;40m\xE2\x86\x90]0;owned\xE2\x80\xA2"), std::string::npos)
      << o.out;
  // Nothing but the colour sequences and line ends is a control byte.
  const std::string plain = std::regex_replace(o.out, std::regex("\x1b\\[[0-9;]*m"), "");
  for (char c : plain) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int{c};
}

// A terminal without UTF-8, and a file written in a code page without the
// frame glyphs (Windows' ANSI code page), get ASCII stand-ins, never the
// "?" of a field not found.
TEST_F(ScreensRunTest, ATerminalWithoutUtf8OrAFileWithoutTheGlyphsGetsAsciiStandIns) {
  AddProgram("P.PRG",
             "@ 00,00,02,03 BOX \"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3\xB0\"\r\n"
             "@ 04,00 TO 06,03 DOUBLE\r\n@ 08,00 SAY \"Caf\x82 \xA8\"\r\n@ 09,00 GET NOFIELD\r\n");
  const struct {
    const char* what;
    bool terminal, utf8, line_glyphs;
  } cases[] = {
      {"a terminal without UTF-8", true, false, true},
      {"a file in a code page without the glyphs", false, true, false},
  };
  for (const auto& c : cases) {
    out_.terminal = c.terminal;
    out_.utf8 = c.utf8;
    out_.line_glyphs = c.line_glyphs;
    out_.bytes.clear();
    const Outcome o = RunWith({"P"});
    const std::string plain = std::regex_replace(o.out, std::regex("\x1b\\[[0-9;]*m"), "");
    EXPECT_NE(plain.find("\n+--+"), std::string::npos) << c.what << plain;
    EXPECT_NE(plain.find("\n|##|"), std::string::npos) << c.what << plain;
    EXPECT_NE(plain.find("\n|  |"), std::string::npos) << c.what << plain;  // double sides
    // Only the field not found shows "?": an accented letter is its letter.
    EXPECT_NE(plain.find("\nCafe ~ "), std::string::npos) << c.what << plain;
    EXPECT_EQ(plain.find('?'), plain.find("\n???????") + 1) << c.what << plain;
  }
  // The messages too: a name's accented letter is its letter.
  p_.console.utf8 = false;
  EXPECT_EQ(RunWith({"CAF\x90"}).console,
            "kestrel-screens: cannot read CAFE.PRG: File not found (failure 2)\n");
}

// The differences form: the real faults first, then the rest; a line
// blamed for differing cells is listed once, its note with it. A Pascal
// that is not kestrel's translation is judged by what it draws: a text it
// moves is placed elsewhere, a line kestrel left by hand but the Pascal
// draws otherwise is a difference.
TEST_F(ScreensRunTest, TheDifferencesFormListsEachLineOnceRealFaultsFirst) {
  AddProgram("P.PRG", "CLEAR\r\n   @ 04,10 SAY \"indented\"\r\n@ 2,5   SAY \"Local\"\r\nREAD\r\n");
  p_.files.AddFile("/work/P.PAS", "ClrScr;\r\nAT(1, 3, 'Local');\r\nReadGets;\r\n");
  const Outcome o = RunWith({"--differences", "P", "P.PAS"});
  EXPECT_EQ(o.code, kExitProblems);
  const std::vector<std::string> lines = o.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{
                "    screen 1: P.PRG lines 1-4 | P.PAS lines 1-3 | 18 cells differ",
                "  Placed elsewhere (1):",
                "  ! screen 1, P.PRG line 3 (P.PAS line 2): placed elsewhere: the Pascal places "
                "it at row 2, column 0, dBASE at row 2, column 5",
                "  Differs otherwise (1):",
                "  ! screen 1, P.PRG line 2: drawn by the program, not by the Pascal; by hand: @ "
                "04,10 SAY \"indented\"",
            }))
      << o.out;
}

// A terminal too narrow for a pair side by side gets the differences form,
// which keeps in view what a screen and its pair would scroll away.
TEST_F(ScreensRunTest, ATerminalTooNarrowForAPairGetsTheDifferencesForm) {
  AddProgram("P.PRG", "CLEAR\r\n@ 01,00 SAY \"left\"\r\nREAD\r\n");
  p_.files.AddFile("/work/P.PAS", "ClrScr;\r\nAT(1, 2, 'right');\r\nReadGets;\r\n");
  out_.terminal = true;
  for (const auto& [columns, narrow] :
       std::vector<std::pair<int, bool>>{{80, true}, {162, true}, {163, false}, {0, false}}) {
    out_.columns = columns;
    out_.bytes.clear();
    const Outcome o = RunWith({"P", "P.PAS"});
    const std::string plain = std::regex_replace(o.out, std::regex("\x1b\\[[0-9;]*m"), "");
    EXPECT_EQ(plain.find("right") == std::string::npos, narrow) << columns << plain;
    EXPECT_EQ(plain.find("only what differs is listed)") != std::string::npos, narrow) << columns;
    EXPECT_NE(plain.find("P.PRG line 2 (P.PAS line 2): a real edit"), std::string::npos)
        << columns << plain;
  }
}

TEST_F(ScreensRunTest, VersionAndHelp) {
  // The version kestrel's banner names, and the release.
  const std::string version = ReleaseLine("Kestrel");
  EXPECT_EQ(RunWith({"--version"}).out,
            "kestrel-screens" + version.substr(version.find(" - V")) + "\n");
  out_.bytes.clear();
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.code, kExitClean);
  EXPECT_EQ(help.out.rfind("usage: kestrel-screens", 0), 0u);
  EXPECT_NE(help.out.find(ThisSystemsHelp().screens_manual), std::string::npos);
}

// A reader gone away (a closed pipe) stops the screens quietly, and the run
// ends as it had decided; any other failed write of them, a device's fault
// of the same number included, is told with its number and ends it with 2.
TEST_F(ScreensRunTest, AClosedPipeIsQuietAndAnyOtherFailedWriteIsTold) {
  AddProgram("P.PRG", "@ 01,00 SAY \"x\"\r\n*05,10 SAY \"a comment\"\r\n");
  const struct {
    const char* why;
    uint16_t failure;
    bool closed_pipe;
    int code;  // of the run of P, which a comment translated into a call makes 1
  } cases[] = {
      {"a closed pipe", 160, true, kExitProblems},
      {"a device's write fault", 160, false, kExitTrouble},
      {"a full disk", 101, false, kExitTrouble},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"P"}, {"--help"}}) {
      FakeConsole out;
      out.fail_with = c.failure;
      out.closed_pipe = c.closed_pipe;
      p_.console.bytes.clear();
      const int code = RunScreens(args, p_.platform, out);
      const bool help = args[0] == "--help";
      EXPECT_EQ(code, c.closed_pipe && help ? kExitClean : c.code) << c.why << " " << args[0];
      const std::string told =
          c.closed_pipe
              ? ""
              : "kestrel-screens: cannot write standard output: " + FailureWords(c.failure) + "\n";
      EXPECT_EQ(p_.console.bytes, told) << c.why << " " << args[0];
    }
  }
}

TEST_F(ScreensRunTest, ThePageHoldsEveryScreenAsRowsOfCells) {
  AddCustomerTable();
  AddProgram("ENTRY.PRG",
             "USE CUSTOMER\r\nCLEAR\r\n@ 05,10 SAY \"Name:\"\r\n@ 05,16 GET CUSTNAME\r\n"
             "@ 10,00 SAY \"<b>&amp;\"\r\n@ 12,00,14,20 BOX \"\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA "
             "\"\r\n@ 13,05 SAY \"hi\"\r\n");
  const Outcome o = RunWith({"--html", "entry.html", "ENTRY"});
  EXPECT_EQ(o.code, kExitClean) << o.console;
  const std::optional<std::string> page = p_.files.Contents("/work/entry.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->find("<script"), std::string::npos);
  EXPECT_EQ(page->find("http"), std::string::npos);
  // A hover names the line (its text is not copied into the page).
  EXPECT_NE(page->find("title=\"field CUSTNAME (C, length 20, decimals 0)&#10;line 4\""),
            std::string::npos);
  // Each run of one colour and one drawing is one run of text.
  EXPECT_NE(page->find("<i title=\"line 3\">Name:</i>"), std::string::npos);
  EXPECT_NE(page->find(">&lt;b&gt;&amp;amp;</i>"), std::string::npos);
  // A row as its cells: blanks that reach a tab stop as a tab, the grid's
  // own colours bare, nothing after the last cell that shows anything.
  std::string field;
  for (int i = 0; i < 20; ++i) field += "\xE2\x96\x91";
  EXPECT_NE(
      page->find("\n\t  <i title=\"line 3\">Name:</i> <i class=\"f0 b7\" title=\"field CUSTNAME "
                 "(C, length 20, decimals 0)&#10;line 4\">" +
                 field + "</i>\n"),
      std::string::npos);
  // A box's hover once a row, about the text it holds.
  EXPECT_NE(page->find("\n<i title=\"line 6\">\xE2\x95\x91    <i title=\"line 7\">hi</i> \t    "
                       "\xE2\x95\x91</i>\n"),
            std::string::npos);
  // 25 rows, a line each, under the labels of the side they show.
  const std::size_t rows = page->find("<div class=\"r\">");
  ASSERT_NE(rows, std::string::npos);
  EXPECT_EQ(Count(page->substr(rows, page->find("</div>", rows) - rows), "\n"), 24u);
  EXPECT_NE(page->find("<figcaption><b>dBASE</b> ENTRY.PRG lines 2-7</figcaption>"),
            std::string::npos);
}

TEST_F(ScreensRunTest, WhatIsHeldStaysBoundedWhateverTheProgram) {
  // More screens than are kept: the first ones drawn, the rest counted.
  std::string many;
  for (int i = 0; i < 1002; ++i) many += "CLEAR\r\n@ 00,00 SAY \"x\"\r\n";
  AddProgram("MANY.PRG", many);
  Outcome o = RunWith({"MANY"});
  EXPECT_EQ(o.code, kExitProblems);
  EXPECT_EQ(o.Lines().size(), 1000u * 27u);
  EXPECT_EQ(
      o.console,
      "kestrel-screens: MANY.PRG: only the first 1000 screens are drawn; 2 more are left out\n");

  // A block of many lines left by hand: the first listed, the rest counted;
  // and drawings hidden under later ones let go, the visible ones kept.
  std::string busy = "@ 00,00 SAY \"A\"\r\n";
  for (int i = 0; i < 1002; ++i) busy += "   @ 01,00 SAY \"by hand\"\r\n";
  for (int i = 0; i < 20000; ++i) busy += "@ 01,00 SAY \"B\"\r\n";
  AddProgram("BUSY.PRG", busy);
  out_.bytes.clear();
  p_.console.bytes.clear();
  o = RunWith({"--html", "busy.html", "BUSY"});
  const std::vector<std::string> lines = o.Lines();
  ASSERT_EQ(lines.size(), 27u + 1001u + 1u);
  EXPECT_EQ(lines[27 + 999], "    BUSY.PRG line 1001: by hand: @ 01,00 SAY \"by hand\"");
  EXPECT_EQ(lines[27 + 1000], "    BUSY.PRG line 21003: and 2 more lines to list, left out");
  const std::string page = p_.files.Contents("/work/busy.html").value_or("");
  EXPECT_NE(page.find("title=\"line 1\">A</i>"), std::string::npos);
  EXPECT_NE(page.find("title=\"line 21003\">B</i>"), std::string::npos);
}

// Lines made of the pieces the rules and the reader look at, and of any
// byte: every run ends with a screen or a listing, never a crash (the
// sanitizer build checks the memory), and keeps the text form's shape.
TEST_F(ScreensRunTest, AnyBytesAreDrawnOrListedNeverACrash) {
  const char* pieces[] = {
      "@ ",        "05",       "-9",   "99",   ",",   " SAY ", " GET ",   " BOX ",
      "\"",        "'",        "\xDA", "\xC9", " ",   "CLEAR", "READ",    "USE CUSTOMER",
      "USE NONE",  "CUSTNAME", "(",    ")",    ";",   "{",     "*",       "\x1B",
      "\x00",      "\r",       "\n",   "\x1A", "AT(", "Box(",  "SayGet(", "ClrScr;",
      "ReadGets;", "(*",       "*)"};
  AddCustomerTable();
  uint32_t seed = 12345;
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int run = 0; run < 40; ++run) {
    std::string program;
    for (int line = 0; line < 60; ++line) {
      const unsigned n = next() % 12;
      for (unsigned i = 0; i < n; ++i) program += pieces[next() % std::size(pieces)];
      if (next() % 5 == 0) program += static_cast<char>(next() % 256);
      program += "\r\n";
    }
    AddProgram("R.PRG", program);
    p_.files.AddFile("/work/R.PAS", program);
    out_.bytes.clear();
    const Outcome o = RunWith({"--html", "r.html", "R", "R.PAS"});
    ASSERT_TRUE(o.code == kExitClean || o.code == kExitProblems) << o.console;
    // Each screen: a title, 25 rows of both sides, its listed lines, an
    // empty line.
    const std::vector<std::string> lines = o.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_NE(lines[i].find(" | R.PAS"), std::string::npos) << lines[i];
      for (int row = 1; row <= 25; ++row) {
        ASSERT_LT(i + 1, lines.size());
        ASSERT_EQ(Decoded(lines[++i]).size(), 163u) << lines[i];
      }
      while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0) ++i;
      ASSERT_LT(i + 1, lines.size());
      ASSERT_EQ(lines[++i], "");
    }
    EXPECT_EQ(p_.files.open_handles(), 0);
  }
}

// A translation that stopped at a table: on the page the cells drawn past
// the stop are marked as the legend says, the index and the summary tell
// the pair from one that is the same, and no line past the stop is marked
// as one that makes cells differ.
TEST_F(ScreensRunTest, ThePageMarksWhatIsDrawnPastTheStop) {
  AddProgram("S.PRG",
             "CLEAR\r\n@ 01,01 SAY \"Start\"\r\nUSE NOPE\r\n@ 02,01 SAY \"After\"\r\nREAD\r\n");
  std::string pascal;
  for (const std::string& line : HeaderLines("S.PAS")) pascal += line + "\r\n";
  p_.files.AddFile("/work/S.PAS", pascal + "ClrScr;\r\nAT( 2,  2, 'Start');\r\n");
  const Outcome o = RunWith({"--html", "s.html", "S", "S.PAS"});
  EXPECT_EQ(o.code, kExitProblems);
  const std::string page = p_.files.Contents("/work/s.html").value_or("");
  EXPECT_NE(page.find("<span class=\"f7 b0 u\">cell</span> cells drawn past the line where "
                      "kestrel's translation stopped"),
            std::string::npos);
  EXPECT_NE(page.find("<i class=\"u\" title=\"line 4\">After</i>"), std::string::npos);
  EXPECT_NE(page.find("- not translated</span>"), std::string::npos);
  EXPECT_EQ(page.find("= same"), std::string::npos);
  EXPECT_NE(page.find("0 not placed, 1 not translated; 0 of 1 pairs differ (paired by source "
                      "line); the Pascal ends at line 18: kestrel stops at S.PRG line 3"),
            std::string::npos);
  EXPECT_NE(page.find("<li class=\"o\">S.PRG line 4: drawn by the program"), std::string::npos);
  EXPECT_EQ(page.find("<li class=\"x\">"), std::string::npos);
}

struct Refusal {
  std::vector<std::string> args;
  std::string message;
};

TEST_F(ScreensRunTest, BadCommandLinesAndFilesAreRefused) {
  AddProgram("P.PRG", "@ 01,00 SAY \"x\"\r\n");
  const Refusal cases[] = {
      {{},
       "kestrel-screens: no program named\nusage: kestrel-screens [--free-form] [--differences] "
       "[--html FILE]\n                       PROGRAM [PROGRAM.PAS]\n"},
      {{"--html"}, "kestrel-screens: --html needs a file name\n"},
      {{"--pdf", "P"}, "kestrel-screens: unknown option --pdf\n"},
      {{"P", "A.PAS", "B"}, "kestrel-screens: too many file names\n"},
      {{"NOPE"}, "kestrel-screens: cannot read NOPE.PRG: File not found (failure 2)\n"},
      {{"P", "NOPE.PAS"}, "kestrel-screens: cannot read NOPE.PAS: File not found (failure 2)\n"},
      {{"--html", "p.prg", "P"},
       "kestrel-screens: the page would be written over p.prg, which this run reads; name "
       "another file (p.prg is left as it is)\n"},
      {{"--html", "/nodir/x.html", "P"},
       "kestrel-screens: cannot write /nodir/x.html: Path not found (failure 3)\n"},
  };
  for (const Refusal& c : cases) {
    p_.console.bytes.clear();
    out_.bytes.clear();
    const Outcome o = RunWith(c.args);
    EXPECT_EQ(o.code, kExitTrouble) << o.console;
    EXPECT_EQ(o.console.substr(0, c.message.size()), c.message);
    EXPECT_EQ(o.out, "");
  }
  EXPECT_EQ(p_.files.Contents("/work/P.PRG"), "@ 01,00 SAY \"x\"\r\n");
  EXPECT_EQ(p_.files.open_handles(), 0);
}

}  // namespace
}  // namespace kestrel::screens
