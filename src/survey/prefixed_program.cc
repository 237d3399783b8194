/*
 * Puts the prefix before the program by noting the handle of the first OpenRead and answering its
 * reads from memory until the prefix is used up.
 */
#include "survey/prefixed_program.h"

#include <algorithm>
#include <cstring>

namespace kestrel::survey {

uint16_t PrefixedProgram::OpenRead(const std::string& path, FileHandle* handle) {
  const uint16_t err = ForwardingFileSystem::OpenRead(path, handle);
  // The first open counts even when it fails, so no later file gets the prefix.
  if (!opened_) {
    opened_ = true;
    if (err == 0) program_ = *handle;
  }
  return err;
}

uint16_t PrefixedProgram::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  if (handle != program_ || prefix_read_ == prefix_.size()) {
    return ForwardingFileSystem::Read(handle, buf, n, got);
  }
  // A read stops at the prefix's end: 10 bytes left and n 4096 give 10, and the next read goes to
  // the file.
  const std::size_t take = std::min(n, prefix_.size() - prefix_read_);
  std::memcpy(buf, prefix_.data() + prefix_read_, take);
  prefix_read_ += take;
  *got = take;
  return 0;
}

uint16_t PrefixedProgram::Close(FileHandle handle) {
  if (handle == program_) program_ = kNoHandle;
  return ForwardingFileSystem::Close(handle);
}

uint16_t PrefixedProgram::StatHandle(FileHandle handle, FileInfo* info) {
  const uint16_t err = ForwardingFileSystem::StatHandle(handle, info);
  if (err == 0 && handle == program_) info->size += prefix_.size();
  return err;
}

}  // namespace kestrel::survey
