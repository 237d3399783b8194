#include "faults/faulty_file_system.h"

namespace kestrel::testing {

uint16_t FaultyFileSystem::Enter(FileOp op, const std::string& path) {
  trace_.push_back(FileCall{op, path});
  if (!fault_) return 0;
  return fault_->index == trace_.size() - 1 ? fault_->code : 0;
}

uint16_t FaultyFileSystem::Open(FileOp op, const std::string& path, FileHandle* handle) {
  const std::string abs = disk_.Absolute(path);
  if (uint16_t code = Enter(op, abs)) return code;
  uint16_t err = op == FileOp::kOpenRead        ? disk_.OpenRead(path, handle)
                 : op == FileOp::kOpenReadWrite ? disk_.OpenReadWrite(path, handle)
                                                : disk_.CreateKept(path, handle);
  if (err == 0) paths_[*handle] = abs;
  return err;
}

uint16_t FaultyFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  return Open(FileOp::kOpenRead, path, handle);
}

uint16_t FaultyFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  return Open(FileOp::kOpenReadWrite, path, handle);
}

// The run creates through CreateKept; both are the one operation kCreate.
uint16_t FaultyFileSystem::Create(const std::string& path, FileHandle* handle) {
  uint16_t err = Open(FileOp::kCreate, path, handle);
  if (err == 0) err = disk_.Truncate(*handle);
  return err;
}

uint16_t FaultyFileSystem::CreateKept(const std::string& path, FileHandle* handle) {
  return Open(FileOp::kCreate, path, handle);
}

uint16_t FaultyFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  *got = 0;
  if (uint16_t code = Enter(FileOp::kRead, paths_[handle])) return code;
  uint16_t err = disk_.Read(handle, buf, n, got);
  trace_.back().bytes = *got;
  return err;
}

uint16_t FaultyFileSystem::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                                  std::size_t* got) {
  *got = 0;
  if (uint16_t code = Enter(FileOp::kReadAt, paths_[handle])) return code;
  uint16_t err = disk_.ReadAt(handle, offset, buf, n, got);
  trace_.back().bytes = *got;
  return err;
}

uint16_t FaultyFileSystem::Write(FileHandle handle, const char* buf, std::size_t n,
                                 std::size_t* written) {
  *written = 0;
  if (uint16_t code = Enter(FileOp::kWrite, paths_[handle])) return code;
  uint16_t err = disk_.Write(handle, buf, n, written);
  trace_.back().bytes = *written;
  return err;
}

uint16_t FaultyFileSystem::Close(FileHandle handle) {
  uint16_t code = Enter(FileOp::kClose, paths_[handle]);
  paths_.erase(handle);
  uint16_t err = disk_.Close(handle);
  return code != 0 ? code : err;
}

}  // namespace kestrel::testing
