// The command line: the arguments are the maximal runs of characters above
// 32; there is no quoting. The input and output names are settled from them,
// unless the first argument asks for the help or the version text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The process arguments joined with blanks: one command line, as DOS has it.
std::string JoinArguments(const std::vector<std::string>& argv);

std::vector<std::string> SplitArguments(std::string_view command_line);

struct FileNames {
  std::string in;   // the first argument, ".PRG" added when it holds no "."
  std::string out;  // the second argument as typed, else the input name up
                    // to its first "." followed by "PAS"
};

// REQUIRES: !args.empty().
FileNames FileNamesFromArgs(const std::vector<std::string>& args);

// What a Unix user types first. Only these exact texts, and only as the
// first argument, are options: any other argument, one that begins with "-"
// included, is a file name, as it always was.
enum class InfoRequest { kNone, kHelp, kVersion };
InfoRequest InfoRequestOf(const std::vector<std::string>& args);

}  // namespace kestrel
