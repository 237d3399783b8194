#include "run/file_mark.h"

namespace kestrel {

bool CarriesMark(FileSystem& fs, const std::string& path, std::string_view mark,
                 std::size_t within) {
  FileHandle handle = -1;
  if (fs.OpenRead(path, &handle) != 0) return false;
  std::string head(within, '\0');
  std::size_t have = 0;
  uint16_t err = 0;
  while (have < head.size()) {
    std::size_t got = 0;
    err = fs.Read(handle, head.data() + have, head.size() - have, &got);
    if (err != 0 || got == 0) break;
    have += got;
  }
  (void)fs.Close(handle);
  head.resize(have);
  return err == 0 && head.find(mark) != std::string::npos;
}

}  // namespace kestrel
