// The report window drawn into the screen model, row by row with colours and
// the final cursor, for each shape of message.
#include "driver/report_window.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

constexpr uint8_t kYellowOnBlack = 0x0E;
const std::string kHyphens(80, '-');

void ExpectWindowColours(const TextScreen& s, int last_row) {
  for (int row = 1; row <= last_row; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(s.At(col, row).attr, kYellowOnBlack) << "row " << row << " col " << col;
    }
  }
}

TEST(ReportWindow, OneLineMessage) {
  TextScreen s;
  s.GotoXY(1, 20);
  s.Write("    3\b\b\b\b\b");
  DrawReportWindow(s, 2, "Failure to open /work/CUSTOMER.DBF [OpenDbf]");
  EXPECT_EQ(s.RowText(1), "");
  EXPECT_EQ(s.RowText(2), "Program halted.");
  EXPECT_EQ(s.RowText(3), "Error #   2 (File not found)");
  EXPECT_EQ(s.RowText(4), "Failure to open /work/CUSTOMER.DBF [OpenDbf]");
  EXPECT_EQ(s.RowText(5), kHyphens);
  EXPECT_EQ(s.RowText(6), "");
  ExpectWindowColours(s, 6);
  EXPECT_EQ(s.At(1, 7).attr, 0x07);   // below the window nothing changes
  EXPECT_EQ(s.RowText(20), "    3");  // the count of the failing line stays
  EXPECT_EQ(s.cursor_row(), 7);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.bells(), 1);
}

TEST(ReportWindow, EmptyMessageAndLineFeeds) {
  TextScreen empty;
  DrawReportWindow(empty, 215, "");
  EXPECT_EQ(empty.RowText(4), "");
  EXPECT_EQ(empty.RowText(5), kHyphens);
  EXPECT_EQ(empty.cursor_row(), 7);

  TextScreen two;
  DrawReportWindow(two, 220, "one\ntwo\nthree");
  EXPECT_EQ(two.RowText(4), "one");
  EXPECT_EQ(two.RowText(5), "   two");  // a line feed keeps the column
  EXPECT_EQ(two.RowText(6), "      three");
  EXPECT_EQ(two.RowText(7), kHyphens);
  ExpectWindowColours(two, 8);
  EXPECT_EQ(two.cursor_row(), 9);
}

TEST(ReportWindow, LongMessageScrollsTheWindowOnce) {
  TextScreen s;
  s.GotoXY(1, 12);
  s.Write("below");
  DrawReportWindow(s, 2, std::string(100, 'm'));
  EXPECT_EQ(s.RowText(1), "Program halted.");
  EXPECT_EQ(s.RowText(2), "Error #   2 (File not found)");
  EXPECT_EQ(s.RowText(3), std::string(80, 'm'));
  EXPECT_EQ(s.RowText(4), std::string(20, 'm'));
  EXPECT_EQ(s.RowText(5), kHyphens);
  EXPECT_EQ(s.RowText(6), "");
  EXPECT_EQ(s.RowText(12), "below");
  EXPECT_EQ(s.cursor_row(), 7);
}

TEST(ReportWindow, TwentyLineFeedsTakeTheWholeScreen) {
  TextScreen s;
  s.GotoXY(1, 25);
  s.Write("old text");
  std::string message;
  for (int i = 0; i < 20; ++i) message += "L\r\n";
  message += "end";
  DrawReportWindow(s, 1003, message);
  // 26 rows of report on 25: the first row scrolled away.
  EXPECT_EQ(s.RowText(1), "Program halted.");
  EXPECT_EQ(s.RowText(2), "Error # 1003 (Invalid memo address)");
  EXPECT_EQ(s.RowText(3), "L");
  EXPECT_EQ(s.RowText(23), "end");
  EXPECT_EQ(s.RowText(24), kHyphens);
  EXPECT_EQ(s.RowText(25), "");
  ExpectWindowColours(s, 25);
  EXPECT_EQ(s.cursor_row(), 25);  // where the hyphens left it
  EXPECT_EQ(s.cursor_col(), 1);
}

// The console sends the terminal rows 1 to ReportLastRow of the model: they
// must be every row the window drew or cleared, the last screen row too when
// the report takes the whole screen, or the terminal keeps what it had there.
TEST(ReportWindow, LastRowIsTheLastRowTheWindowCovers) {
  for (int line_feeds : {0, 1, 18, 19, 20, 21, 40}) {
    std::string message = "first";
    for (int i = 0; i < line_feeds; ++i) message += "\nL";
    TextScreen s;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      s.GotoXY(1, row);
      s.Write("old");
    }
    s.GotoXY(1, 1);
    DrawReportWindow(s, 2, message);
    const int last = ReportLastRow(message);
    ExpectWindowColours(s, last);
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      EXPECT_EQ(s.RowText(row) == "old", row > last) << line_feeds << " line feeds, row " << row;
    }
  }
}

TEST(ReportWindow, CountRowInsideTheWindowIsCleared) {
  TextScreen s;
  s.GotoXY(1, 6);
  s.Write("    9\b\b\b\b\b");
  DrawReportWindow(s, 2, "x");
  EXPECT_EQ(s.RowText(6), "");
}

TEST(TextScreen, ControlCodesWrapAndScroll) {
  TextScreen s;
  s.Write("ab\bc\rX\n");
  EXPECT_EQ(s.RowText(1), "Xc");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 2);
  s.Write("\b\b\b");
  EXPECT_EQ(s.cursor_col(), 1);  // never past the first column
  s.Write(std::string(81, 'w'));
  EXPECT_EQ(s.RowText(3), "w");
  s.GotoXY(1, 25);
  s.Write("last\r\n");
  EXPECT_EQ(s.RowText(24), "last");
  EXPECT_EQ(s.RowText(1), std::string(80, 'w'));  // row 1 "Xc" scrolled away
  s.Write(std::string("\x1b[2J\x07", 5));
  EXPECT_EQ(s.At(1, 25).ch, 0x1B);  // an escape is a character, not a command
}

}  // namespace
}  // namespace kestrel
