// Which existing files an output never replaces, by their name: a dBASE
// program, whatever it holds; any other by the guard of tables.
#include "platform/table/xbase_kind.h"
#include "run/command_line.h"
#include "run/file_run.h"

namespace kestrel {
namespace {

bool KeepsEveryFile(const unsigned char*, std::size_t, uint64_t) { return true; }

}  // namespace

OutputKeeperFn OutputKeeper(std::string_view path) {
  return IsProgramName(path) ? KeepsEveryFile : KeepsAsTable;
}

}  // namespace kestrel
