// The texts every front end shows of a run (its version, how it ended, a
// failure's row) and their pure formatting, kept apart from drawing so that
// they can be checked as strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/failure_numbers.h"
#include "run/failure_text.h"
#include "run/run_end.h"

namespace kestrel {

// "<tool> - V01.00": the version line of any front end.
std::string VersionLine(std::string_view tool);
// What --version of every front end shows: the version line and the release,
// "<tool> - V01.00 (release 1.0.1)".
std::string ReleaseLine(std::string_view tool);
// What the console shows when a signal ends the run, by its exit code:
// "^C" for Ctrl-C, else the signal's name.
std::string StopMark(uint16_t exit_code);
// The mark of Ctrl-C, which a terminal shows after the count on its row.
inline constexpr std::string_view kCtrlCMark = "^C";

// "Error # ", the number right-aligned in 3, " (", its failure text, ")".
std::string ErrorRow(uint16_t number);
// "Runtime error NNN at SSSS:OOOO." and CR LF.
std::string RuntimeErrorLine(uint16_t code, Site site);

}  // namespace kestrel
