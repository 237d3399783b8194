/*
 * Composes the version lines and the texts for the numbers a run ends with; ReleaseLine builds on
 * VersionLine, ErrorRow on FailureText.
 */
#include "run/console_text.h"

#include <cstdio>

#include "platform/system/system.h"
#include "run/failure_text.h"
#include "translate/number_text.h"
#include "version.h"

namespace kestrel {
std::string VersionLine(std::string_view tool) { return std::string(tool) + " - V" + kVersionText; }

std::string ReleaseLine(std::string_view tool) {
  return VersionLine(tool) + " (release " + kReleaseVersion + ")";
}

std::string ErrorRow(uint16_t number) {
  std::string row = "Error # ";
  row += IntToText(number, 3).view();
  row += " (";
  row += FailureText(number);
  row += ")";
  return row;
}

std::string RuntimeErrorLine(uint16_t code, Site site) {
  char buf[64];
  // The segment is always 0001 and the site is the offset: code 5 starts "Runtime error 005 at
  // 0001:".
  std::snprintf(buf, sizeof buf, "Runtime error %03u at %04X:%04X.\r\n",
                static_cast<unsigned>(code), 0x0001u, static_cast<unsigned>(site));
  return buf;
}

std::string StopMark(uint16_t exit_code) {
  // The signal's number is looked for as 128 plus that number; any code not listed here gets the
  // Ctrl-C mark.
  switch (exit_code) {
    case 128 + kSignalTerminate:
      return "Stopped by SIGTERM: the output is incomplete.";
    case 128 + kSignalHangUp:
      return "Stopped by SIGHUP: the output is incomplete.";
    case 128 + kSignalQuit:
      return "Stopped by SIGQUIT: the output is incomplete.";
    default:
      return std::string(kCtrlCMark);
  }
}

}  // namespace kestrel
