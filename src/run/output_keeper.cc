// Which existing files an output never replaces, by their name: a dBASE
// program, whatever it holds; any other by the guard of tables.
#include <string>

#include "platform/ascii_case.h"
#include "platform/table/xbase_kind.h"
#include "run/file_run.h"

namespace kestrel {
namespace {

bool KeepsEveryFile(const unsigned char*, std::size_t, uint64_t) { return true; }

}  // namespace

bool IsProgramName(std::string_view path) {
  const std::size_t dot = path.find_last_of("./\\");
  if (dot == std::string_view::npos || path[dot] != '.') return false;
  const std::string ext = AsciiUpper(path.substr(dot + 1));
  return ext == "PRG" || ext == "FMT";
}

OutputKeeperFn OutputKeeper(std::string_view path) {
  return IsProgramName(path) ? KeepsEveryFile : KeepsAsTable;
}

}  // namespace kestrel
