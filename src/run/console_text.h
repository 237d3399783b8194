// The fixed texts of the console and the pure formatting of its lines, kept
// apart from drawing so that they can be checked as strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/failure_numbers.h"
#include "run/failure_text.h"
#include "run/run_end.h"

namespace kestrel {

std::string BannerLine();
// What --version of every front end shows: the version line and the release,
// "<tool> - V01.00 (release 1.0.1)".
std::string ReleaseLine(std::string_view tool);
inline constexpr std::string_view kNoticeLine =
    "The Kestrel developers - dBASE screen programs to Topaz Pascal";
inline constexpr std::string_view kUsageLine = "Kestrel <infile> [<outfile>]";
inline constexpr std::string_view kNamesSeparator = " -> ";

// The count right-aligned in 5 (wider when it needs more), then as many
// backspaces as characters were written, so the cursor is back at its start.
std::string ProgressField(int64_t count);
// The count right-aligned in 5 and " lines processed.".
std::string SummaryText(int64_t count);

// What the console shows when a signal ends the run, by its exit code:
// "^C" for Ctrl-C, else the signal's name.
std::string StopMark(uint16_t exit_code);
// The mark of Ctrl-C, which a terminal shows after the count on its row.
inline constexpr std::string_view kCtrlCMark = "^C";

// A text made at compile time, for where nothing may be allocated.
struct FixedText {
  char chars[192] = {};
  std::size_t size = 0;
  constexpr void Put(std::string_view text) {
    for (char c : text) chars[size++] = c;
  }
  // The number right-aligned in `width`.
  constexpr void PutNumber(uint16_t number, std::size_t width) {
    char digits[5] = {};
    std::size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + number % 10);
      number = static_cast<uint16_t>(number / 10);
    } while (number != 0);
    for (std::size_t i = n; i < width; ++i) chars[size++] = ' ';
    while (n != 0) chars[size++] = digits[--n];
  }
  constexpr std::string_view View() const { return {chars, size}; }
};

// The report of the start-up's memory test in the console's plain form,
// fixed, for the moment when not even the memory to compose it can be had.
consteval FixedText NoMemoryAtStartReport() {
  FixedText report;
  report.Put("Program halted.\nError # ");
  report.PutNumber(kInsufficientMemory, 3);
  report.Put(" (");
  report.Put(kInsufficientMemoryText);
  report.Put(")\nFor GET table [SAYGET4]\n");
  for (int col = 0; col < 80; ++col) report.Put("-");  // as wide as the screen
  report.Put("\n");
  return report;
}
inline constexpr FixedText kNoMemoryAtStartReportText = NoMemoryAtStartReport();
inline constexpr std::string_view kNoMemoryAtStartReport = kNoMemoryAtStartReportText.View();

// "Error # ", the number right-aligned in 3, " (", its failure text, ")".
std::string ErrorRow(uint16_t number);
// "Runtime error NNN at SSSS:OOOO." and CR LF.
std::string RuntimeErrorLine(uint16_t code, Site site);

}  // namespace kestrel
