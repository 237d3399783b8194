// DOS file names, as the file system of the run takes them (its ResolveName
// and FullName). The rules of a case-sensitive host such as Linux: "\" and "/" both separate
// directories, a drive prefix such as "C:" names the one file system, and a name is found whatever
// the case of its components on disk (an exact match first, then a case-insensitive one), as DOS
// finds it. Every open and create of the run goes through ResolveDosName, so all of them agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace kestrel {

// The host spelling of a DOS name: drive prefix dropped, "\" made "/".
// Relative names stay relative.
std::string HostFormOfDosName(std::string_view dos_name);

// Resolves `dos_name` to the path to hand to the file system (its
// ResolveName).
[[nodiscard]] uint16_t ResolveDosName(FileSystem& fs, std::string_view dos_name,
                                      std::string* host_path);

// ResolveName on a case-sensitive host. Components that exist under another
// case take the spelling found on disk (the exact name is tried first); the
// rest stay as typed (a file still to be created). Returns 0, or 2 for a
// name that holds a NUL byte (no file has such a name), 3 for a path beyond
// the host's limit, or the failure number of a status call or a listing
// that failed on the way.
[[nodiscard]] uint16_t ResolveOnCaseSensitiveHost(FileSystem& fs, std::string_view dos_name,
                                                  std::string* host_path);

// The full path that DOS would name for `dos_name`: the current directory
// joined with a relative name, "." and ".." folded. Used in messages; its
// spelling is the caller's, not the disk's.
std::string DosFullPath(FileSystem& fs, std::string_view dos_name);

// FullName on a case-sensitive host: the current directory joined with a
// relative name, "." and ".." folded.
std::string FullNameOnCaseSensitiveHost(FileSystem& fs, std::string_view dos_name);

}  // namespace kestrel
