// The report window of a toolkit failure, drawn into the screen model: a
// block of rows at the top of the screen, yellow on black, with the failure
// number, its text and the failing operation's message.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/text_screen.h"

namespace kestrel {

inline constexpr int kReportColour = 14;  // yellow
inline constexpr int kReportBackground = 0;

// 1 plus the number of line feeds in the message.
int MessageLineCount(std::string_view message);

// The last screen row that the window covers (the whole screen when the
// window would not fit).
int ReportLastRow(std::string_view message);

// Draws the report and leaves the cursor where the run's end leaves it.
void DrawReportWindow(TextScreen& screen, uint16_t number, std::string_view message);

}  // namespace kestrel
