/*
 * Keeps a whole disk as one map from absolute path to file record, so a test can drive file code
 * without touching the real one. Names given by callers pass through Absolute before the map is
 * consulted, and a handle stores only such a path, looking its file up again at each use. Planned
 * faults are read from public maps at fixed points in each operation, usually before the state
 * changes. Opening the output runs through FakeOutputSteps, which works directly on the same
 * files, handles and locks.
 */
#include "support/fake_file_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/failure_numbers.h"
#include "platform/files/dos_names.h"

namespace kestrel::testing {

FakeFileSystem::FakeFileSystem() {
  // The root needs an entry of its own, because opens and MakeDirectory look up the parent of a
  // path and refuse one that isn't a known directory.
  AddDirectory("/");
  AddDirectory("/work");
}

// Splits at slashes and rebuilds the path from the parts kept. With cwd "/work", "../a//b/." is
// joined to "/work/../a//b/.", ".." drops "work", and the result is "/a/b". An empty path gives
// cwd itself.
std::string FakeFileSystem::Absolute(const std::string& path) const {
  std::string joined = (!path.empty() && path[0] == '/') ? path : cwd + "/" + path;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The bound includes size() so that the last part is handled too; start then becomes size() + 1
  // and ends the loop.
  while (start <= joined.size()) {
    std::size_t slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    std::string part = joined.substr(start, slash - start);
    if (part == "..") {
      // At the root there is nothing to drop, so "/.." stays "/".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// Expects a path made by Absolute, which has a leading slash. "/work/a" gives "/work", "/work"
// gives "/", and the root is its own parent.
std::string FakeFileSystem::Parent(const std::string& abs) const {
  std::size_t slash = abs.rfind('/');
  return slash == 0 ? "/" : abs.substr(0, slash);
}

void FakeFileSystem::AddFile(const std::string& path, std::string data, bool writable) {
  FakeFile& f = files_[Absolute(path)];
  f.data = std::move(data);
  f.writable = writable;
  // Zero marks a record just made by the map, as numbers start at 1. Rewriting a known path
  // therefore keeps its identity.
  if (f.inode == 0) f.inode = next_inode_++;
}

void FakeFileSystem::AddDirectory(const std::string& path) {
  FakeFile& f = files_[Absolute(path)];
  f.is_directory = true;
  if (f.inode == 0) f.inode = next_inode_++;
}

void FakeFileSystem::AddSpecial(const std::string& path, std::string data) {
  AddFile(path, std::move(data));
  files_[Absolute(path)].is_special = true;
}

// The alias keeps its own copy of the bytes; only the identity is shared.
void FakeFileSystem::Link(const std::string& alias, const std::string& target) {
  // Device and inode come along with the copied record. A target that isn't on the disk makes at()
  // throw.
  files_[Absolute(alias)] = files_.at(Absolute(target));
}

void FakeFileSystem::SetDevice(const std::string& path, uint64_t device) {
  files_.at(Absolute(path)).device = device;
}

std::optional<std::string> FakeFileSystem::Contents(const std::string& path) const {
  auto it = files_.find(Absolute(path));
  if (it == files_.end()) return std::nullopt;
  return it->second.data;
}

bool FakeFileSystem::Exists(const std::string& path) const {
  return files_.count(Absolute(path)) != 0;
}

FileInfo FakeFileSystem::InfoOf(const FakeFile& file) const {
  FileInfo info;
  info.exists = true;
  info.is_directory = file.is_directory;
  info.is_regular = !file.is_directory && !file.is_special;
  info.device = file.device;
  info.inode = file.inode;
  info.size = file.data.size();
  return info;
}

// The planned fault wins over the real state of the path. After it, a missing file gives 2 when
// its directory exists and 3 when it doesn't; a directory, or a read-only file opened for writing,
// gives 5. The handle is set only on success.
uint16_t FakeFileSystem::OpenExisting(const std::string& path, FileHandle* handle, bool write) {
  std::string abs = Absolute(path);
  if (auto it = open_error.find(abs); it != open_error.end()) return it->second;
  auto it = files_.find(abs);
  if (it == files_.end()) {
    auto parent = files_.find(Parent(abs));
    return (parent == files_.end() || !parent->second.is_directory) ? 3 : 2;
  }
  if (it->second.is_directory) return 5;
  if (write && !it->second.writable) return 5;
  if (it->second.is_special) specials_opened.insert(abs);
  *handle = next_handle_++;
  handles_[*handle] = Open{abs};
  return 0;
}

uint16_t FakeFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return OpenExisting(path, handle, false);
}

// Conflicts only with writers: a path locked here or held by another run gives 32, while several
// handles may hold the same path for reading.
uint16_t FakeFileSystem::HoldForReading(FileHandle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  if (held_by_another_run.count(it->second.path) != 0) return 32;
  for (const auto& [h, locked] : locks_) {
    if (locked == it->second.path) return 32;
  }
  held_[handle] = it->second.path;
  return 0;
}

uint16_t FakeFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  return OpenExisting(path, handle, true);
}

// Opens or creates without touching existing bytes; emptying the file is left to Cut, so the old
// content can still be examined first.
uint16_t FakeOutputSteps::OpenKept(const std::string& path, FileHandle* handle, bool* created) {
  std::string abs = fs_.Absolute(path);
  if (auto it = fs_.open_error.find(abs); it != fs_.open_error.end()) return it->second;
  auto parent = fs_.files_.find(fs_.Parent(abs));
  if (parent == fs_.files_.end() || !parent->second.is_directory) return 3;
  auto it = fs_.files_.find(abs);
  if (it != fs_.files_.end() && (it->second.is_directory || !it->second.writable)) return 5;
  *created = it == fs_.files_.end();
  if (*created) fs_.AddFile(abs, "");
  *handle = fs_.next_handle_++;
  fs_.handles_[*handle] = FakeFileSystem::Open{abs};
  return 0;
}

uint16_t FakeOutputSteps::Identify(FileHandle handle, FileInfo* info) {
  return fs_.StatHandle(handle, info);
}

// Exclusive against readers and writers alike, including this disk's own handles: a second lock on
// the same path gives 32 even through the same handle.
uint16_t FakeOutputSteps::Lock(FileHandle handle, const FileInfo&) {
  const std::string& path = fs_.handles_.at(handle).path;
  if (fs_.held_by_another_run.count(path) != 0 || fs_.read_by_another_run.count(path) != 0)
    return 32;
  for (const auto& [h, held] : fs_.held_) {
    if (held == path) return 32;
  }
  for (const auto& [h, locked] : fs_.locks_) {
    if (locked == path) return 32;
  }
  fs_.locks_[handle] = path;
  return 0;
}

// Reads by path from the start, so no handle's position moves, and the limits read_piece and
// read_error_after don't apply.
uint16_t FakeOutputSteps::ReadHead(const std::string& path, const FileInfo&, unsigned char* buf,
                                   std::size_t n, std::size_t* got) {
  const std::string abs = fs_.Absolute(path);
  if (auto it = fs_.read_error.find(abs); it != fs_.read_error.end()) return it->second;
  const std::string& data = fs_.files_.at(abs).data;
  *got = std::min(n, data.size());
  if (*got != 0) std::memcpy(buf, data.data(), *got);
  return 0;
}

uint16_t FakeOutputSteps::Cut(FileHandle handle) {
  const std::string& path = fs_.handles_.at(handle).path;
  if (auto it = fs_.cut_error.find(path); it != fs_.cut_error.end()) return it->second;
  fs_.files_.at(path).data.clear();
  return 0;
}

// The step has no result, so a planned close_error is dropped here, but the handle and its lock
// are still released.
void FakeOutputSteps::Close(FileHandle handle) { (void)fs_.Close(handle); }

uint16_t FakeFileSystem::OpenOutput(const std::string& path, const OutputGuard& guard,
                                    OpenedOutput* opened) {
  return OpenOutputBySteps(steps_, path, guard, opened);
}

uint16_t FakeFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string a = Absolute(from), b = Absolute(to);
  if (auto it = open_error.find(b); it != open_error.end()) return it->second;
  auto it = files_.find(a);
  if (it == files_.end()) return kFileNotFound;
  if (it->second.is_directory) return kAccessDenied;
  if (auto old = files_.find(b); old != files_.end() && old->second.is_directory) {
    return kAccessDenied;
  }
  // The record is taken out before its old entry is erased, so identity and bytes move together,
  // an existing target is replaced, and renaming a path to itself keeps the file.
  FakeFile moved = std::move(it->second);
  files_.erase(it);
  files_[b] = std::move(moved);
  return 0;
}

uint16_t FakeFileSystem::Remove(const std::string& path) {
  auto it = files_.find(Absolute(path));
  if (it == files_.end()) return kFileNotFound;
  if (it->second.is_directory) return kAccessDenied;
  files_.erase(it);
  return 0;
}

uint16_t FakeFileSystem::ReadFrom(Open& open, uint64_t offset, char* buf, std::size_t n,
                                  std::size_t* got) {
  *got = 0;
  if (auto it = read_error.find(open.path); it != read_error.end()) {
    // Bytes are counted per handle over Read and ReadAt together. With a limit of 10 and 8 already
    // read, a request for 5 is cut to 2, and the next read fails with the code.
    if (!read_error_after || open.read_total >= *read_error_after) return it->second;
    n = std::min(n, *read_error_after - open.read_total);
  }
  if (read_piece) n = std::min(n, *read_piece);
  const std::string& data = files_.at(open.path).data;
  // The end of the file is a success with zero bytes; returning here also keeps the subtraction
  // below from wrapping.
  if (offset >= data.size()) return 0;
  *got = std::min<std::size_t>(n, data.size() - static_cast<std::size_t>(offset));
  if (*got != 0) std::memcpy(buf, data.data() + offset, *got);
  open.read_total += *got;
  return 0;
}

uint16_t FakeFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  if (auto cut = contents_at_first_read.find(it->second.path);
      cut != contents_at_first_read.end()) {
    files_.at(cut->first).data = cut->second;
    // Erased once applied, so the swap happens a single time. ReadAt doesn't trigger it.
    contents_at_first_read.erase(cut);
  }
  uint16_t err = ReadFrom(it->second, it->second.pos, buf, n, got);
  it->second.pos += *got;
  return err;
}

uint16_t FakeFileSystem::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                                std::size_t* got) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  return ReadFrom(it->second, offset, buf, n, got);
}

// Always appends, whatever the handle's read position. With 3 bytes free, a write of 5 stores 3,
// reports 3 written and returns 101; write_error stores nothing.
uint16_t FakeFileSystem::Write(FileHandle handle, const char* buf, std::size_t n,
                               std::size_t* written) {
  *written = 0;
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  if (write_error) return *write_error;
  std::size_t fits = n;
  if (disk_free) fits = std::min(n, *disk_free);
  files_.at(it->second.path).data.append(buf, fits);
  if (disk_free) *disk_free -= fits;
  *written = fits;
  return fits < n ? 101 : 0;
}

uint16_t FakeFileSystem::Close(FileHandle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  // Moved, not copied: a close needs no memory, as the system's does not.
  std::string path = std::move(it->second.path);
  // The handle, its lock and its hold are gone before close_error is consulted, so a failed close
  // still counts as closed and a second one gives 6.
  handles_.erase(it);
  locks_.erase(handle);
  held_.erase(handle);
  ++closes_;
  if (auto e = close_error.find(path); e != close_error.end()) return e->second;
  return 0;
}

// A missing path is no failure: it returns 0 with the info left blank.
uint16_t FakeFileSystem::Stat(const std::string& path, FileInfo* info) {
  *info = {};
  const std::string abs = Absolute(path);
  if (auto e = path_stat_error.find(abs); e != path_stat_error.end()) return e->second;
  auto it = files_.find(abs);
  if (it != files_.end()) *info = InfoOf(it->second);
  return 0;
}

uint16_t FakeFileSystem::StatHandle(FileHandle handle, FileInfo* info) {
  *info = {};
  if (auto e = stat_error.find(handle); e != stat_error.end()) return e->second;
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  *info = InfoOf(files_.at(it->second.path));
  return 0;
}

uint16_t FakeFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  std::string abs = Absolute(path);
  if (auto e = list_error.find(abs); e != list_error.end()) return e->second;
  auto dir = files_.find(abs);
  if (dir == files_.end()) return 3;
  if (!dir->second.is_directory) return 3;
  std::vector<std::string> found;
  for (const auto& [p, f] : files_) {
    // Only direct children match. The root must be skipped by name, being its own parent. For
    // "/work", cutting 6 characters from "/work/a" leaves "a".
    if (p != abs && Parent(p) == abs) found.push_back(p.substr(abs == "/" ? 1 : abs.size() + 1));
  }
  names->insert(names->end(), found.rbegin(), found.rend());
  return 0;
}

uint16_t FakeFileSystem::ResolveName(std::string_view dos_name, std::string* host_path) {
  return ResolveOnCaseSensitiveHost(*this, dos_name, host_path);
}

std::string FakeFileSystem::FullName(std::string_view dos_name) {
  return FullNameOnCaseSensitiveHost(*this, dos_name);
}

// An existing directory counts as success, and only one level is made. Unlike in the opens, the
// planned fault comes last, so it strikes only when the directory would really be created.
uint16_t FakeFileSystem::MakeDirectory(const std::string& path) {
  const std::string abs = Absolute(path);
  auto it = files_.find(abs);
  if (it != files_.end()) return it->second.is_directory ? 0 : kAccessDenied;
  auto parent = files_.find(Parent(abs));
  if (parent == files_.end() || !parent->second.is_directory) return kPathNotFound;
  if (auto e = open_error.find(abs); e != open_error.end()) return e->second;
  AddDirectory(abs);
  return 0;
}

}  // namespace kestrel::testing
