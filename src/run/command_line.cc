/*
 * Turns arguments into file names or a request for help or version text. Each function works on
 * its parameters alone, but several read arguments by position, so a leading option has to be
 * taken off before the names are settled.
 */
#include "run/command_line.h"

#include "platform/ascii_case.h"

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
    // Compared unsigned, so that bytes from 128 up stay in a name where char is signed.
    if (static_cast<unsigned char>(c) > 32) {
      current += c;
    } else if (!current.empty()) {
      args.push_back(std::move(current));
      // A moved-from string has no promised content.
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
    // The input name holds a "." by now, so the search succeeds: "A.B.PRG" gives "A.PAS".
    names.out = names.in.substr(0, names.in.find('.') + 1) + "PAS";
  }
  return names;
}

bool IsProgramName(std::string_view path) {
  // A separator found last means that any dot belongs to a folder: "v1.2/main" is no program.
  const std::size_t dot = path.find_last_of("./\\");
  if (dot == std::string_view::npos || path[dot] != '.') return false;
  const std::string ext = AsciiUpper(path.substr(dot + 1));
  return ext == "PRG" || ext == "FMT";
}

InfoRequest InfoRequestNamed(std::string_view arg) {
  if (arg == "--help" || arg == "-h") return InfoRequest::kHelp;
  if (arg == "--version" || arg == "-V") return InfoRequest::kVersion;
  return InfoRequest::kNone;
}

InfoRequest InfoRequestOf(const std::vector<std::string>& args) {
  return args.empty() ? InfoRequest::kNone : InfoRequestNamed(args[0]);
}

bool TakeFreeFormOption(std::vector<std::string>* args) {
  if (args->empty() || (*args)[0] != kFreeFormOption) return false;
  args->erase(args->begin());
  return true;
}

}  // namespace kestrel
