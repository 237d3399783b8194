/*
 * Supplies the Windows help wording from a single static object, so the returned reference stays
 * valid between calls.
 */
#include "platform/system/system_help.h"

namespace kestrel {

// The ZIP holds the manuals as text beside the programs.
const SystemHelp& ThisSystemsHelp() {
  // Order must match the struct's fields. The first string opens with a space because it continues
  // a sentence.
  static const SystemHelp help{
      " or Ctrl-Break.\n",
      "The manual, with every exit code: KESTREL.TXT, beside kestrel.exe\n"
      "(README.TXT there tells how to run it from cmd.exe and PowerShell)\n",
      "The manual: SCREENS.TXT, beside kestrel-screens.exe\n"
      "(README.TXT there tells how to run it from cmd.exe and PowerShell)\n",
      "The manual: SURVEY.TXT, beside kestrel-survey.exe\n"
      "(README.TXT there tells how to run it from cmd.exe and PowerShell)\n",
  };
  return help;
}

}  // namespace kestrel
