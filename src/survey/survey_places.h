// The places the survey writes to (--out, --html, --json), checked against
// the surveyed folder before anything is written: none may lie inside it,
// by its name or through a link.
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace kestrel::survey {

// The parent of an absolute path ("/a/b" -> "/a", "C:\a" -> "C:\"), or
// empty at the top.
std::string ParentPath(const std::string& path);

// Whether `place` (absolute, existing or not) is `folder` or lies under it.
bool InsideFolder(FileSystem& fs, const std::string& place, const std::string& folder);

// Makes the folder `path` (absolute) and every folder above it still
// missing.
uint16_t MakePath(FileSystem& fs, const std::string& path);

}  // namespace kestrel::survey
