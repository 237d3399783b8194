// The command line: the arguments are the maximal runs of characters above
// 32; there is no quoting. The input and output names are settled from them.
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

}  // namespace kestrel
