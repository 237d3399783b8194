/*
 * Turns DOS file names into host paths. Both entry points first drop the drive letter and turn
 * backslashes into slashes. ResolveDosName then looks up each component in the file system,
 * ignoring ASCII case where the exact name does not exist, while DosFullPath works on the text
 * alone, apart from asking for the current directory.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>
#include <vector>

#include "platform/dos/dos_error.h"

namespace kestrel {
namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// The parts are views into `path`, which must outlive them. Empty parts vanish: "a//b/" gives "a"
// and "b".
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

// "C:\DATA\X.TXT" gives "/DATA/X.TXT", but "C:X.TXT" gives the relative "X.TXT".
std::string HostFormOfDosName(std::string_view dos_name) {
  std::string_view rest = dos_name;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    rest.remove_prefix(2);
  }
  std::string host(rest);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

uint16_t ResolveDosName(FileSystem& fs, std::string_view dos_name, std::string* host_path) {
  if (dos_name.find('\0') != std::string_view::npos) return kFileNotFound;
  std::string host = HostFormOfDosName(dos_name);
  if (host.size() > fs.MaxPath()) return kPathNotFound;
  std::string out = (!host.empty() && host[0] == '/') ? "/" : "";
  std::vector<std::string_view> parts = Components(host);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string exact = out + std::string(parts[i]);
    // An exact match wins over names that differ only in case.
    if (parts[i] == "." || parts[i] == ".." || fs.Stat(exact).exists) {
      out = exact;
    } else {
      std::vector<std::string> names;
      std::string match;
      if (fs.ListDirectory(out.empty() ? "." : out, &names)) {
        // Sorting makes the choice independent of directory order: of "README" and "Readme", the
        // first is taken for "readme".
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
          if (EqualIgnoringCase(name, parts[i])) {
            match = name;
            break;
          }
        }
      }
      // A component without a match stays as typed, so a file yet to be created keeps its given
      // name.
      out = match.empty() ? exact : out + match;
    }
    // A trailing slash survives, though Components drops it.
    if (i + 1 < parts.size() || (!host.empty() && host.back() == '/')) out += '/';
  }
  if (out.size() > fs.MaxPath()) return kPathNotFound;
  *host_path = out;
  return 0;
}

std::string DosFullPath(FileSystem& fs, std::string_view dos_name) {
  std::string host = HostFormOfDosName(dos_name);
  std::string joined = (!host.empty() && host[0] == '/') ? host : fs.CurrentDirectory() + "/" + host;
  std::vector<std::string_view> kept;
  for (std::string_view part : Components(joined)) {
    if (part == ".") continue;
    if (part == "..") {
      // At the root, ".." has nothing to remove and is ignored.
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string full;
  for (std::string_view part : kept) full.append("/").append(part);
  return full.empty() ? "/" : full;
}

}  // namespace kestrel
