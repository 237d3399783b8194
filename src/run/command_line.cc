#include "run/command_line.h"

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
    if (static_cast<unsigned char>(c) > 32) {
      current += c;
    } else if (!current.empty()) {
      args.push_back(std::move(current));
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
  if (request == InfoRequest::kVersion) return BannerLine() + "\n";
  return std::string(kUsageLine) +
         "\n"
         "\n"
         "Translates a dBASE screen program (.PRG) into Pascal source (.PAS) for the\n"
         "Topaz toolkit, one output line per input line. <infile> gets \".PRG\" when it\n"
         "holds no \".\"; without <outfile> the output is <infile> up to its first \".\"\n"
         "followed by \"PAS\". Tables named on USE lines are read from the current\n"
         "directory. The exit code is 0 for a complete run, else the failure's code.\n"
         "\n"
         "The manual, with every exit code: man kestrel\n"
         "(in a build tree: man -l docs/kestrel.1 in the build directory)\n";
}

}  // namespace kestrel
