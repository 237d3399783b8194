/*
 * Reads a file in 64 KB blocks and passes its lines to a callback, carrying a line cut by a
 * block's end over in `pending`.
 */
#include "survey/program_rest.h"

#include <vector>

namespace kestrel::survey {

uint16_t ReadEveryLine(FileSystem& fs, const std::string& path,
                       const std::function<void(int64_t, std::string_view)>& line,
                       ProgramSize* size) {
  FileHandle handle = 0;
  if (uint16_t err = fs.OpenRead(path, &handle)) return err;
  std::vector<char> block(std::size_t{1} << 16);
  std::string pending;
  uint16_t err = 0;
  auto put = [&](std::string_view text) {
    // Done on the joined line, so a CR ending one block with its LF opening the next is still
    // dropped.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line(++size->lines, text);
  };
  for (;;) {
    std::size_t got = 0;
    if ((err = fs.Read(handle, block.data(), block.size(), &got)) != 0 || got == 0) break;
    size->bytes += static_cast<int64_t>(got);
    std::string_view rest(block.data(), got);
    for (std::size_t lf; (lf = rest.find('\n')) != std::string_view::npos;
         rest.remove_prefix(lf + 1)) {
      if (pending.empty()) {
        put(rest.substr(0, lf));
      } else {
        pending.append(rest.substr(0, lf));
        put(pending);
        pending.clear();
      }
    }
    pending.append(rest);
  }
  // A last line without LF counts too; after a failed read the cut line is not passed on.
  if (err == 0 && !pending.empty()) put(pending);
  const uint16_t closed = fs.Close(handle);
  // The read's failure outranks that of the close.
  return err != 0 ? err : closed;
}

}  // namespace kestrel::survey
