#include "faults/faulty_file_system.h"

#include <new>

#include "platform/files/dos_names.h"

namespace kestrel::testing {

uint16_t FaultyFileSystem::Enter(FileOp op, const std::string& path) {
  const std::size_t index = calls_++;
  // A real call needs no memory: where none is left for the trace, the call
  // goes on untraced, still counted for the fault.
  traced_ = false;
  try {
    trace_.push_back(FileCall{op, path});
    traced_ = true;
  } catch (const std::bad_alloc&) {
  }
  if (!fault_) return 0;
  return fault_->index == index ? fault_->code : 0;
}

// The name of a file about to be opened is kept before the open, and only
// moved to its handle after it: the layer itself allocates nothing between
// the two, so that no memory never leaves it holding a handle the run lost.
void FaultyFileSystem::Expect(const std::string& abs) { paths_.insert_or_assign(kOpening, abs); }

void FaultyFileSystem::Remember(FileHandle handle) {
  auto node = paths_.extract(kOpening);
  node.key() = handle;
  auto placed = paths_.insert(std::move(node));
  if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
}

uint16_t FaultyFileSystem::Open(FileOp op, const std::string& path, FileHandle* handle) {
  const std::string abs = disk_.Absolute(path);
  if (uint16_t code = Enter(op, abs)) return code;
  Expect(abs);
  uint16_t err =
      op == FileOp::kOpenRead ? disk_.OpenRead(path, handle) : disk_.OpenReadWrite(path, handle);
  if (err == 0) Remember(*handle);
  return err;
}

uint16_t FaultyFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return Open(FileOp::kOpenRead, path, handle);
}

uint16_t FaultyFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  return Open(FileOp::kOpenReadWrite, path, handle);
}

uint16_t FaultyFileSystem::Steps::OpenKept(const std::string& path, FileHandle* handle,
                                           bool* created) {
  const std::string abs = fs_.disk_.Absolute(path);
  if (uint16_t code = fs_.Enter(FileOp::kCreate, abs)) return code;
  fs_.Expect(abs);
  uint16_t err = fs_.disk_.output_steps().OpenKept(path, handle, created);
  if (err == 0) fs_.Remember(*handle);
  return err;
}

uint16_t FaultyFileSystem::Steps::Identify(FileHandle handle, FileInfo* info) {
  // The outer StatHandle calls Enter; calling it here too would trace the step twice and shift
  // every later index.
  return fs_.StatHandle(handle, info);
}

uint16_t FaultyFileSystem::Steps::Lock(FileHandle handle, const FileInfo& info) {
  if (uint16_t code = fs_.Enter(FileOp::kLock, fs_.paths_[handle])) return code;
  return fs_.disk_.output_steps().Lock(handle, info);
}

uint16_t FaultyFileSystem::Steps::ReadHead(const std::string& path, const FileInfo& info,
                                           unsigned char* buf, std::size_t n, std::size_t* got) {
  *got = 0;
  if (uint16_t code = fs_.Enter(FileOp::kReadHead, fs_.disk_.Absolute(path))) return code;
  return fs_.disk_.output_steps().ReadHead(path, info, buf, n, got);
}

uint16_t FaultyFileSystem::Steps::Cut(FileHandle handle) {
  if (uint16_t code = fs_.Enter(FileOp::kCut, fs_.paths_[handle])) return code;
  return fs_.disk_.output_steps().Cut(handle);
}

// The close that gives a refused output back is not one the run asks for:
// it is not traced and never fails.
void FaultyFileSystem::Steps::Close(FileHandle handle) {
  fs_.paths_.erase(handle);
  fs_.disk_.output_steps().Close(handle);
}

uint16_t FaultyFileSystem::Stat(const std::string& path, FileInfo* info) {
  *info = {};
  if (uint16_t code = Enter(FileOp::kStat, disk_.Absolute(path))) return code;
  return disk_.Stat(path, info);
}

uint16_t FaultyFileSystem::StatHandle(FileHandle handle, FileInfo* info) {
  *info = {};
  if (uint16_t code = Enter(FileOp::kIdentify, paths_[handle])) return code;
  return disk_.StatHandle(handle, info);
}

uint16_t FaultyFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  if (uint16_t code = Enter(FileOp::kList, disk_.Absolute(path))) return code;
  return disk_.ListDirectory(path, names);
}

uint16_t FaultyFileSystem::ResolveName(std::string_view dos_name, std::string* host_path) {
  // Passing *this instead of disk_ brings the look-up's status and listing calls back through the
  // traced overrides.
  return ResolveOnCaseSensitiveHost(*this, dos_name, host_path);
}

std::string FaultyFileSystem::FullName(std::string_view dos_name) {
  return FullNameOnCaseSensitiveHost(*this, dos_name);
}

uint16_t FaultyFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  *got = 0;
  if (uint16_t code = Enter(FileOp::kRead, paths_[handle])) return code;
  uint16_t err = disk_.Read(handle, buf, n, got);
  if (traced_) trace_.back().bytes = *got;
  return err;
}

uint16_t FaultyFileSystem::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                                  std::size_t* got) {
  *got = 0;
  if (uint16_t code = Enter(FileOp::kReadAt, paths_[handle])) return code;
  uint16_t err = disk_.ReadAt(handle, offset, buf, n, got);
  if (traced_) trace_.back().bytes = *got;
  return err;
}

uint16_t FaultyFileSystem::Write(FileHandle handle, const char* buf, std::size_t n,
                                 std::size_t* written) {
  *written = 0;
  if (uint16_t code = Enter(FileOp::kWrite, paths_[handle])) return code;
  uint16_t err = disk_.Write(handle, buf, n, written);
  if (traced_) trace_.back().bytes = *written;
  return err;
}

uint16_t FaultyFileSystem::Close(FileHandle handle) {
  uint16_t code = 0;
  // The handle is given back even where no memory is left for the trace.
  try {
    code = Enter(FileOp::kClose, paths_[handle]);
  } catch (...) {
    paths_.erase(handle);
    (void)disk_.Close(handle);
    throw;
  }
  paths_.erase(handle);
  uint16_t err = disk_.Close(handle);
  return code != 0 ? code : err;
}

}  // namespace kestrel::testing
