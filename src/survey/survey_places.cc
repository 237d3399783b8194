#include "survey/survey_places.h"

namespace kestrel::survey {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string ParentPath(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && IsSeparator(path[end - 1])) --end;
  std::size_t sep = path.find_last_of("/\\", end - 1);
  if (sep == std::string::npos || end <= 1) return {};
  // The top keeps its separator: "/" or "C:\".
  const bool top = sep == 0 || (sep == 2 && path[1] == ':');
  return path.substr(0, top ? sep + 1 : sep);
}

bool InsideFolder(FileSystem& fs, const std::string& place, const std::string& folder) {
  const FileInfo root = StatOrNothing(fs, folder);
  // By name, up to the nearest folder that exists.
  std::string at = place;
  for (; !at.empty(); at = ParentPath(at)) {
    if (at == folder) return true;
    if (StatOrNothing(fs, at).exists) break;
  }
  // From there up through "..", which after a link is the parent of the
  // folder the link leads to, not of the link.
  FileInfo last;
  for (std::size_t up = 0; !at.empty() && up < 4096; ++up, at += "/..") {
    const FileInfo info = StatOrNothing(fs, at);
    if (SameFile(info, root)) return true;
    if (!info.exists || (info.device == last.device && info.inode == last.inode)) break;
    last = info;
  }
  return false;
}

uint16_t MakePath(FileSystem& fs, const std::string& path) {
  if (path.empty() || StatOrNothing(fs, path).is_directory) return 0;
  if (uint16_t err = MakePath(fs, ParentPath(path))) return err;
  return fs.MakeDirectory(path);
}

}  // namespace kestrel::survey
