/*
 * Supplies the POSIX help wording from one object, built at the first call and shared by later
 * ones.
 */
#include "platform/system/system_help.h"

namespace kestrel {

const SystemHelp& ThisSystemsHelp() {
  // Strings fill the fields by position. The numbers are 128+1, 128+3 and 128+15.
  static const SystemHelp help{
      ".\n"
      "SIGHUP, SIGQUIT and SIGTERM give 128 plus their number: 129, 131 and 143.\n",
      "The manual, with every exit code: man kestrel\n"
      "(in a build tree: man -l docs/kestrel.1 in the build directory)\n",
      "The manual: man kestrel-screens\n"
      "(in a build tree: man -l docs/kestrel-screens.1 in the build directory)\n",
      "The manual: man kestrel-survey\n"
      "(in a build tree: man -l docs/kestrel-survey.1 in the build directory)\n",
  };
  return help;
}

}  // namespace kestrel
