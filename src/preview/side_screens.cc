#include "preview/side_screens.h"

#include "platform/files/dos_names.h"
#include "run/line_reader.h"

namespace kestrel::screens {

uint16_t ForEachLine(FileSystem& fs, const std::string& name, int* lines,
                     const std::function<void(int, std::string_view)>& each) {
  std::string path;
  FileHandle handle = -1;
  uint16_t err = ResolveDosName(fs, name, &path);
  if (err == 0) err = fs.OpenRead(path, &handle);
  if (err != 0) return err;
  int n = 0;
  // Closed whatever the reading throws: one survey process reads many
  // programs, and no memory for one must not cost it a handle.
  try {
    LineReader reader(fs, handle, nullptr);
    LineText line;
    while (reader.Next(line)) {
      if (n < INT32_MAX) ++n;
      each(n, line.view());
    }
    err = reader.error();
  } catch (...) {
    (void)fs.Close(handle);
    throw;
  }
  const uint16_t closed = fs.Close(handle);
  *lines = n;
  return err != 0 ? err : closed;
}

}  // namespace kestrel::screens
