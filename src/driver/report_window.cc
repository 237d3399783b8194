/*
 * Draws a failure report at the top of the screen model, in a window sized by the line feeds in
 * its message.
 */
#include "driver/report_window.h"

#include <algorithm>
#include <string>

#include "run/console_text.h"

namespace kestrel {

int MessageLineCount(std::string_view message) {
  return 1 + static_cast<int>(std::count(message.begin(), message.end(), '\n'));
}

int ReportLastRow(std::string_view message) {
  // The five extra rows are the blank one, two heading rows, the dashes and one below them. One
  // line feed gives 2 + 5 = 7.
  int rows = MessageLineCount(message) + 5;
  return rows <= TextScreen::kRows ? rows : TextScreen::kRows;
}

void DrawReportWindow(TextScreen& screen, uint16_t number, std::string_view message) {
  const int n = MessageLineCount(message);
  screen.Write("\a\r\n");
  // A window that would not fit is not set: the whole screen stays the window.
  screen.Window(1, 1, TextScreen::kCols, n + 5);
  screen.SetColours(kReportColour, kReportBackground);
  screen.ClearWindow();
  screen.Write("\r\n");
  screen.Write("Program halted.\r\n");
  screen.Write(ErrorRow(number) + "\r\n");
  screen.Write(message);
  screen.Write("\r\n");
  screen.Write(std::string(TextScreen::kCols, '-'));
  // Row n + 6 lies below the report's window, so the whole screen becomes the window again before
  // the cursor moves.
  screen.Window(1, 1, TextScreen::kCols, TextScreen::kRows);
  screen.GotoXY(1, n + 6);
}

}  // namespace kestrel
