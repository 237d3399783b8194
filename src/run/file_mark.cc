#include "run/file_mark.h"

#include "platform/failure_numbers.h"
#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"

namespace kestrel {
namespace {

// The first `within` bytes of the file, read whole however the reads come;
// the failure number where it cannot be opened or read.
uint16_t ReadHead(FileSystem& fs, const std::string& path, std::size_t within, std::string* head) {
  // The room first: no memory for it then leaves no file open.
  head->assign(within, '\0');
  FileHandle handle = -1;
  if (uint16_t err = fs.OpenRead(path, &handle)) return err;
  std::size_t have = 0;
  uint16_t err = 0;
  while (have < head->size()) {
    std::size_t got = 0;
    err = fs.Read(handle, head->data() + have, head->size() - have, &got);
    if (err != 0 || got == 0) break;
    have += got;
  }
  (void)fs.Close(handle);
  head->resize(have);
  return err;
}

}  // namespace

bool CarriesMark(FileSystem& fs, const std::string& path, std::string_view mark,
                 std::size_t within) {
  std::string head;
  return ReadHead(fs, path, within, &head) == 0 && head.find(mark) != std::string::npos;
}

uint16_t MayReplace(FileSystem& fs, const std::string& path, const Replaceable& rule) {
  FileInfo info;
  if (uint16_t err = fs.Stat(path, &info)) return err;
  if (!info.exists) return 0;
  if (!info.is_regular) return kAccessDenied;
  std::string head;
  if (uint16_t err = ReadHead(fs, path, rule.mark.empty() ? kHeaderReadSize : rule.within, &head))
    return err;
  if (!rule.mark.empty()) return head.find(rule.mark) != std::string::npos ? 0 : kAccessDenied;
  const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
  return KeepsAsTable(bytes, head.size(), info.size) ? kAccessDenied : 0;
}

}  // namespace kestrel
