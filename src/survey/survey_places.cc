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
  const FileInfo root = fs.Stat(folder);
  for (std::string at = place; !at.empty(); at = ParentPath(at)) {
    if (at == folder) return true;
    const FileInfo info = fs.Stat(at);
    if (info.exists && root.exists && info.device == root.device && info.inode == root.inode) {
      return true;
    }
  }
  return false;
}

uint16_t MakePath(FileSystem& fs, const std::string& path) {
  if (path.empty() || fs.Stat(path).is_directory) return 0;
  if (uint16_t err = MakePath(fs, ParentPath(path))) return err;
  return fs.MakeDirectory(path);
}

}  // namespace kestrel::survey
