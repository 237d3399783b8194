// Whether a file is one that a front end wrote itself: each such file
// carries a mark of its own near its start, and a file without it is
// someone's data, never to be written over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace kestrel {

// Whether `mark` stands in the first `within` bytes of the file at `path`,
// read whole however the reads come (a short read is not the end of the
// file). False where the file cannot be opened or read: what cannot be told
// is kept.
bool CarriesMark(FileSystem& fs, const std::string& path, std::string_view mark,
                 std::size_t within);

// What an output that replaces a file whole may stand over: a regular file
// (never a folder, a device or a FIFO), and where a mark is given only a
// file that carries it (a front end's own), else any file but a table of
// any xBase kind. 0 where `path` may be replaced or nothing stands there;
// 5 where it is kept; else the failure of looking or of reading its head
// (a file that cannot be looked at is never taken for absent, nor told
// apart from one that is kept by its contents).
struct Replaceable {
  std::string_view mark;  // empty: any file but a table
  std::size_t within = 0;
};
uint16_t MayReplace(FileSystem& fs, const std::string& path, const Replaceable& rule);

}  // namespace kestrel
