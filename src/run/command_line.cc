/*
 * Turns the process arguments into the names of the two files or into a text for the user.
 * JoinArguments makes one line of them and SplitArguments cuts it at blanks and control
 * characters, so an argument that holds a blank comes apart into two. The list that results serves
 * InfoRequestOf, which looks at its first entry alone, and FileNamesFromArgs, which must not get
 * it empty. Nothing is kept between calls.
 */
#include "run/command_line.h"

#include "platform/system/system_help.h"
#include "run/console_text.h"

namespace kestrel {

std::string JoinArguments(const std::vector<std::string>& argv) {
  std::string line;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    if (i != 0) line += ' ';
    line += argv[i];
  }
  return line;
}

std::vector<std::string> SplitArguments(std::string_view command_line) {
  std::vector<std::string> args;
  std::string current;
  for (char c : command_line) {
    // Without the cast, bytes above 127 would be negative where char is signed, and would split a
    // name.
    if (static_cast<unsigned char>(c) > 32) {
      current += c;
    } else if (!current.empty()) {
      args.push_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next argument.
      current.clear();
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  return args;
}

FileNames FileNamesFromArgs(const std::vector<std::string>& args) {
  FileNames names;
  names.in = args[0];
  if (names.in.find('.') == std::string::npos) names.in += ".PRG";
  if (args.size() == 2) {
    names.out = args[1];
  } else {
    // A "." is certain to be found here, as ".PRG" was added to a name without one: "MENU" gives
    // "MENU.PRG" and then "MENU.PAS".
    names.out = names.in.substr(0, names.in.find('.') + 1) + "PAS";
  }
  return names;
}

InfoRequest InfoRequestOf(const std::vector<std::string>& args) {
  if (args.empty()) return InfoRequest::kNone;
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") return InfoRequest::kHelp;
  if (first == "--version" || first == "-V") return InfoRequest::kVersion;
  return InfoRequest::kNone;
}

std::string InfoText(InfoRequest request) {
  if (request == InfoRequest::kVersion) {
    return ReleaseLine("Kestrel") + "\n";
  }
  const SystemHelp& system = ThisSystemsHelp();
  return std::string(kUsageLine) +
         "\n"
         "\n"
         "Translates a dBASE screen program (.PRG) into Pascal source (.PAS) for the\n"
         "Topaz toolkit, one output line per input line. <infile> gets \".PRG\" when it\n"
         "holds no \".\"; without <outfile> the output is <infile> up to its first \".\"\n"
         "followed by \"PAS\". Tables named on USE lines are read from the current\n"
         "directory.\n"
         "\n"
         "Exit code: 0 for a complete run; after a failure, its number (its low 8 bits,\n"
         "or 1 when those are 0); 255 after Ctrl-C" +
         std::string(system.end_signals) + "\n" + std::string(system.kestrel_manual);
}

}  // namespace kestrel
