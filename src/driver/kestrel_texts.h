// The texts only kestrel shows: its banner and notice, the usage line and
// its help, the progress count and the summary, and the report of a memory
// test that failed at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "freeform/out_line.h"
#include "platform/failure_numbers.h"
#include "run/command_line.h"
#include "run/failure_text.h"

namespace kestrel {

std::string BannerLine();
inline constexpr std::string_view kNoticeLine =
    "The Kestrel developers - dBASE screen programs to Topaz Pascal";
inline constexpr std::string_view kUsageLine = "Kestrel <infile> [<outfile>]";
inline constexpr std::string_view kNamesSeparator = " -> ";

// The text for standard output, LF-ended lines: the usage line with what
// Kestrel does and where its manual is, or the version line.
// REQUIRES: request != InfoRequest::kNone.
std::string InfoText(InfoRequest request);

// The count right-aligned in 5 (wider when it needs more), then as many
// backspaces as characters were written, so the cursor is back at its start.
std::string ProgressField(int64_t count);
// The count right-aligned in 5 and " lines processed.".
std::string SummaryText(int64_t count);

// Free form: "Line 12, by hand: " and why, for a line left to finish; and
// after the summary, what became of the statements, with the lines left.
std::string LeftForHandLine(int64_t number, std::string_view why);
std::string FreeFormSummary(const freeform::FreeFormCounts& counts);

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

}  // namespace kestrel
