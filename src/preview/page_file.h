// Writes the page so that no file is ever lost to it. It is refused, with
// the file left as it is, when its name leads to a file the run reads (the
// program, the Pascal, a table) or to a file that is not a page of
// kestrel-screens: every page carries kPageMark near its start, and a file
// without it is someone's data. The page is written beside its place under
// a name of its own and put in its place only when whole, so that a failed
// write, a full disk or Ctrl-C leaves the old page as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/system/system.h"
#include "preview/watched_files.h"

namespace kestrel::screens {

inline constexpr std::string_view kPageMark =
    "<meta name=\"generator\" content=\"kestrel-screens\">";
// How far into a file the mark is looked for.
inline constexpr std::size_t kMarkWithin = 1024;

// Gives the page's bytes in pieces to `put`, which returns false once the
// writing has failed, and stops then.
using PageWriter = std::function<void(const std::function<bool(std::string_view)>& put)>;

// Empty when the page was written, else the message saying why it was
// not (and that nothing was written over).
std::string WritePage(FileSystem& fs, const WatchedFiles& read, Interrupts& interrupts,
                      const std::string& name, const PageWriter& write);

}  // namespace kestrel::screens
