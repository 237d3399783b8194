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

// Whether a name (or the last component of a path) ends in ".PRG" or
// ".FMT", in any case: a dBASE program's.
bool IsProgramName(std::string_view path);

// What a Unix user types for the help or the version text. Only these exact
// texts ask for one: "--help" or "-h", "--version" or "-V"; kNone for any
// other argument.
enum class InfoRequest { kNone, kHelp, kVersion };
InfoRequest InfoRequestNamed(std::string_view arg);

// The request of a command line where it may stand only first (kestrel's,
// kestrel-screens'): any other argument, one of those texts or one that
// begins with "-" included, is a file name, as it always was.
InfoRequest InfoRequestOf(const std::vector<std::string>& args);

// The option that asks for the free-form translation, which stands first
// where a front end takes it. Removes it from `args` and returns true when
// it is there.
inline constexpr std::string_view kFreeFormOption = "--free-form";
bool TakeFreeFormOption(std::vector<std::string>* args);

}  // namespace kestrel
