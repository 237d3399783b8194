/*
 * Builds the wording that kestrel shows, as strings returned to the caller; nothing here writes to
 * a device or keeps state. The progress count and the closing summary share a five-column number,
 * so on a terminal the summary can be written straight over the last count.
 */
#include "driver/kestrel_texts.h"

#include "platform/system/system_help.h"
#include "run/console_text.h"
#include "translate/number_text.h"

namespace kestrel {

std::string BannerLine() { return VersionLine("Kestrel"); }

std::string InfoText(InfoRequest request) {
  // Every request other than kVersion gets the help text.
  if (request == InfoRequest::kVersion) {
    return ReleaseLine("Kestrel") + "\n";
  }
  const SystemHelp& system = ThisSystemsHelp();
  // The system's end_signals text follows "Ctrl-C" with no blank or full stop between, so it has
  // to carry on that sentence itself; the manual text comes last and must bring its own line end.
  return std::string(kUsageLine) +
         "\n"
         "Kestrel --free-form <infile> [<outfile>]\n"
         "\n"
         "Translates a dBASE screen program (.PRG) into Pascal source (.PAS) for the\n"
         "Topaz toolkit, one output line per input line. <infile> gets \".PRG\" when it\n"
         "holds no \".\"; without <outfile> the output is <infile> up to its first \".\"\n"
         "followed by \"PAS\". Tables named on USE lines are read from the current\n"
         "directory.\n"
         "\n"
         "Without an option the statements are found by the fixed columns of code\n"
         "generated from screen templates. --free-form reads the program as dBASE\n"
         "does (any case and indentation, keywords cut to four letters, \";\"\n"
         "continuation, comments, TEXT blocks) and follows SELECT, ALIAS, alias->field\n"
         "and memory variables. Every line it cannot finish is left for hand, its\n"
         "text in a comment, and named on the console (\"Line 12, by hand: why\"): a\n"
         "table that cannot be read or is named at run time, a GET of nothing known,\n"
         "a statement dBASE would refuse, a clause a call cannot carry, a place only\n"
         "the run knows. A table never stops a --free-form run.\n"
         "\n"
         "Exit code: 0 for a complete run; 120 for a complete --free-form run that\n"
         "left lines for hand; after a failure, its number (its low 8 bits, or 1 when\n"
         "those are 0); 255 after Ctrl-C" +
         std::string(system.end_signals) + "\n" + std::string(system.kestrel_manual);
}

std::string ProgressField(int64_t count) {
  std::string field(IntToText(count, 5).view());
  // The size is taken before the append: 42 gives "   42" and five backspaces, 123456 six digits
  // and six backspaces.
  field.append(field.size(), '\b');
  return field;
}

std::string SummaryText(int64_t count) {
  // Padded like ProgressField, so that no digit of a shorter or equal count stays visible beneath
  // it.
  return std::string(IntToText(count, 5).view()) + " lines processed.";
}

std::string LeftForHandLine(int64_t number, std::string_view why) {
  return "Line " + std::to_string(number) + ", by hand: " + std::string(why);
}

std::string FreeFormSummary(const freeform::FreeFormCounts& counts) {
  // Only the first number is padded, which lines it up under SummaryText's count: 3, 40 and 7 give
  // "    3 lines left for hand, 40 statements translated, 7 other statements."
  return std::string(IntToText(counts.for_hand, 5).view()) + " lines left for hand, " +
         std::to_string(counts.translated) + " statements translated, " +
         std::to_string(counts.other) + " other statements.";
}

}  // namespace kestrel
