#include "platform/files/dos_names.h"

#include <algorithm>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/files/dos_error.h"

namespace kestrel {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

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

// Where nothing is: a missing name, or a directory that is not there (the
// open that follows names it).
bool Missing(uint16_t err) { return err == kFileNotFound || err == kPathNotFound; }

// The entry of `dir` that is `name` whatever its case, or an empty string.
// The first in byte order wins, whatever order the directory lists them in.
uint16_t FindIgnoringCase(FileSystem& fs, const std::string& dir, std::string_view name,
                          std::string* match) {
  std::vector<std::string> names;
  if (uint16_t err = fs.ListDirectory(dir.empty() ? "." : dir, &names)) {
    return Missing(err) ? 0 : err;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& entry : names) {
    if (EqualIgnoringCase(entry, name)) {
      *match = entry;
      return 0;
    }
  }
  return 0;
}

uint16_t Exists(FileSystem& fs, const std::string& path, bool* exists) {
  FileInfo info;
  uint16_t err = fs.Stat(path, &info);
  *exists = err == 0 && info.exists;
  return err;
}

// `name` in directory `dir` as spelled, else whatever its case; empty
// where neither is there.
uint16_t Spelled(FileSystem& fs, const std::string& dir, std::string_view name,
                 std::string* found) {
  bool exists = name == "." || name == "..";
  if (!exists) {
    if (uint16_t err = Exists(fs, dir + std::string(name), &exists)) return err;
  }
  if (exists) {
    *found = std::string(name);
    return 0;
  }
  return FindIgnoringCase(fs, dir, name, found);
}

// The spelling on disk of component `part` of directory `dir` (which ends
// in "/" or is empty): exact, else whatever its case. DOS ignores trailing
// periods, so "FOO." names FOO. Empty when nothing on disk matches; a
// failed call ends the look-up with its failure number, since a name it
// could not see might send a file to another name.
uint16_t OnDisk(FileSystem& fs, const std::string& dir, std::string_view part, std::string* found) {
  found->clear();
  if (uint16_t err = Spelled(fs, dir, part, found)) return err;
  std::size_t kept = part.find_last_not_of('.');
  if (found->empty() && kept != std::string_view::npos && kept + 1 < part.size()) {
    return Spelled(fs, dir, part.substr(0, kept + 1), found);
  }
  return 0;
}

}  // namespace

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
  return fs.ResolveName(dos_name, host_path);
}

std::string DosFullPath(FileSystem& fs, std::string_view dos_name) { return fs.FullName(dos_name); }

uint16_t ResolveOnCaseSensitiveHost(FileSystem& fs, std::string_view dos_name,
                                    std::string* host_path) {
  if (dos_name.find('\0') != std::string_view::npos) return kFileNotFound;
  std::string host = HostFormOfDosName(dos_name);
  if (host.size() > fs.MaxPath()) return kPathNotFound;
  std::string out = (!host.empty() && host[0] == '/') ? "/" : "";
  std::vector<std::string_view> parts = Components(host);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string found;
    if (uint16_t err = OnDisk(fs, out, parts[i], &found)) return err;
    out += found.empty() ? std::string(parts[i]) : found;
    if (i + 1 < parts.size() || (!host.empty() && host.back() == '/')) out += '/';
  }
  if (out.size() > fs.MaxPath()) return kPathNotFound;
  *host_path = out;
  return 0;
}

// Where the current directory cannot be had (it is then "."), the name
// stays relative to it: the file is still found, only the name shown is
// shorter.
std::string FullNameOnCaseSensitiveHost(FileSystem& fs, std::string_view dos_name) {
  std::string host = HostFormOfDosName(dos_name);
  const bool rooted = !host.empty() && host[0] == '/';
  std::string base = rooted ? std::string() : fs.CurrentDirectory();
  const bool absolute = rooted || (!base.empty() && base[0] == '/');
  std::string joined = rooted ? host : base + "/" + host;
  std::vector<std::string_view> kept;
  for (std::string_view part : Components(joined)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
        continue;
      }
      if (absolute) continue;
    }
    kept.push_back(part);
  }
  std::string full;
  for (std::string_view part : kept) {
    if (absolute || !full.empty()) full.append("/");
    full.append(part);
  }
  if (full.empty()) return absolute ? "/" : ".";
  return full;
}

}  // namespace kestrel
