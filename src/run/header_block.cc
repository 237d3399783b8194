/*
 * Supplies the text of the block that opens an output file; only the name and version lines vary.
 */
#include "run/header_block.h"

#include "version.h"

namespace kestrel {

std::array<std::string, kHeaderLines> HeaderLines(std::string_view out_name) {
  // One entry more than kHeaderLines fails to compile; one fewer leaves an empty string at the
  // end.
  return {
      "{",
      " ***",
      " *** " + std::string(out_name),
      std::string(" *** \"Stripped\" by KESTREL V") + kVersionText,
      " ***",
      "",
      " Modifications:",
      "",
      " 1.  Modify or remove excess UI template code.",
      " 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)",
      " 3.  Include proper Topaz data structure code.",
      " 4.  Place With ... Do around SayGet section.",
      "",
      " No further modification clues.",
      "}",
      "",
  };
}

}  // namespace kestrel
