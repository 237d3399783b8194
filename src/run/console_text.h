// The fixed texts of the console and the pure formatting of its lines, kept
// apart from drawing so that they can be checked as strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_end.h"

namespace kestrel {

std::string BannerLine();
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

// The report of the start-up's memory test in the console's plain form,
// fixed, for the moment when not even the memory to compose it can be had.
inline constexpr std::string_view kNoMemoryAtStartReport =
    "Program halted.\n"
    "Error # 217 (Insufficient memory)\n"
    "For GET table [SAYGET4]\n"
    "--------------------------------------------------------------------------------\n";

// "Error # ", the number right-aligned in 3, " (", its failure text, ")".
std::string ErrorRow(uint16_t number);
// "Runtime error NNN at SSSS:OOOO." and CR LF.
std::string RuntimeErrorLine(uint16_t code, Site site);

}  // namespace kestrel
