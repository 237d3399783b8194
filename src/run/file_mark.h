// Whether a file is one that a front end wrote itself: each such file
// carries a mark of its own near its start, and a file without it is
// someone's data, never to be written over.
#pragma once

#include <cstddef>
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

}  // namespace kestrel
