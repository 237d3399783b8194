#include "support/fake_file_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kestrel::testing {

FakeFileSystem::FakeFileSystem() {
  AddDirectory("/");
  AddDirectory("/work");
}

std::string FakeFileSystem::Absolute(const std::string& path) const {
  std::string joined = (!path.empty() && path[0] == '/') ? path : cwd + "/" + path;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    std::string part = joined.substr(start, slash - start);
    if (part == "..") {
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

std::string FakeFileSystem::Parent(const std::string& abs) const {
  std::size_t slash = abs.rfind('/');
  return slash == 0 ? "/" : abs.substr(0, slash);
}

void FakeFileSystem::AddFile(const std::string& path, std::string data, bool writable) {
  FakeFile& f = files_[Absolute(path)];
  f.data = std::move(data);
  f.writable = writable;
  if (f.inode == 0) f.inode = next_inode_++;
}

void FakeFileSystem::AddDirectory(const std::string& path) {
  FakeFile& f = files_[Absolute(path)];
  f.is_directory = true;
  if (f.inode == 0) f.inode = next_inode_++;
}

// The alias keeps its own copy of the bytes; only the identity is shared.
void FakeFileSystem::Link(const std::string& alias, const std::string& target) {
  files_[Absolute(alias)] = files_.at(Absolute(target));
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
  info.is_regular = !file.is_directory;
  info.device = 1;
  info.inode = file.inode;
  info.size = file.data.size();
  return info;
}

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
  *handle = next_handle_++;
  handles_[*handle] = Open{abs};
  return 0;
}

uint16_t FakeFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return OpenExisting(path, handle, false);
}

uint16_t FakeFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  return OpenExisting(path, handle, true);
}

uint16_t FakeFileSystem::Create(const std::string& path, FileHandle* handle) {
  uint16_t err = CreateKept(path, handle);
  if (err == 0) err = Truncate(*handle);
  return err;
}

uint16_t FakeFileSystem::CreateKept(const std::string& path, FileHandle* handle) {
  std::string abs = Absolute(path);
  if (auto it = open_error.find(abs); it != open_error.end()) return it->second;
  auto parent = files_.find(Parent(abs));
  if (parent == files_.end() || !parent->second.is_directory) return 3;
  auto it = files_.find(abs);
  if (it != files_.end() && (it->second.is_directory || !it->second.writable)) return 5;
  if (it == files_.end()) AddFile(abs, "");
  *handle = next_handle_++;
  handles_[*handle] = Open{abs};
  return 0;
}

uint16_t FakeFileSystem::Truncate(FileHandle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
  files_.at(it->second.path).data.clear();
  return 0;
}

uint16_t FakeFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string a = Absolute(from), b = Absolute(to);
  if (auto it = open_error.find(b); it != open_error.end()) return it->second;
  auto it = files_.find(a);
  if (it == files_.end()) return 2;
  if (it->second.is_directory) return 5;
  if (auto old = files_.find(b); old != files_.end() && old->second.is_directory) return 5;
  FakeFile moved = std::move(it->second);
  files_.erase(it);
  files_[b] = std::move(moved);
  return 0;
}

uint16_t FakeFileSystem::Remove(const std::string& path) {
  auto it = files_.find(Absolute(path));
  if (it == files_.end()) return 2;
  if (it->second.is_directory) return 5;
  files_.erase(it);
  return 0;
}

uint16_t FakeFileSystem::Identify(FileHandle handle, FileInfo* info) {
  if (auto it = stat_error.find(handle); it != stat_error.end()) return it->second;
  *info = StatHandle(handle);
  return info->exists ? 0 : 6;
}

uint16_t FakeFileSystem::ReadFrom(Open& open, uint64_t offset, char* buf, std::size_t n,
                                  std::size_t* got) {
  *got = 0;
  if (auto it = read_error.find(open.path); it != read_error.end()) {
    if (!read_error_after || open.read_total >= *read_error_after) return it->second;
    n = std::min(n, *read_error_after - open.read_total);
  }
  const std::string& data = files_.at(open.path).data;
  if (offset >= data.size()) return 0;
  *got = std::min<std::size_t>(n, data.size() - static_cast<std::size_t>(offset));
  if (*got != 0) std::memcpy(buf, data.data() + offset, *got);
  open.read_total += *got;
  return 0;
}

uint16_t FakeFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return 6;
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
  std::string path = it->second.path;
  handles_.erase(it);
  ++closes_;
  if (auto e = close_error.find(path); e != close_error.end()) return e->second;
  return 0;
}

FileInfo FakeFileSystem::Stat(const std::string& path) {
  auto it = files_.find(Absolute(path));
  return it == files_.end() ? FileInfo{} : InfoOf(it->second);
}

FileInfo FakeFileSystem::StatHandle(FileHandle handle) {
  auto it = handles_.find(handle);
  return it == handles_.end() ? FileInfo{} : InfoOf(files_.at(it->second.path));
}

bool FakeFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  std::string abs = Absolute(path);
  auto dir = files_.find(abs);
  if (dir == files_.end() || !dir->second.is_directory) return false;
  for (const auto& [p, f] : files_) {
    if (p != abs && Parent(p) == abs) names->push_back(p.substr(abs == "/" ? 1 : abs.size() + 1));
  }
  return true;
}

}  // namespace kestrel::testing
