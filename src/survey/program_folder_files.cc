#include "survey/program_folder_files.h"

#include <climits>

#include "platform/failure_numbers.h"

namespace kestrel::survey {
namespace {

// Not a handle any system gives: the output that keeps nothing.
constexpr FileHandle kSinkHandle = INT_MIN;
// No file has a name holding a NUL: the path that names the sink.
const std::string kSinkPath("\0sink", 5);

}  // namespace

bool IsRelativeDosName(std::string_view name) {
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return false;
  return !(name.size() >= 2 && name[1] == ':');
}

ProgramFolderFiles::ProgramFolderFiles(FileSystem& inner, std::string folder,
                                       std::string output_name, std::string output_path)
    : inner_(inner),
      folder_(std::move(folder)),
      output_name_(std::move(output_name)),
      output_path_(output_path.empty() ? kSinkPath : std::move(output_path)) {}

std::string ProgramFolderFiles::InFolder(std::string_view dos_name) const {
  if (!IsRelativeDosName(dos_name)) return std::string(dos_name);
  return folder_ + "/" + std::string(dos_name);
}

uint16_t ProgramFolderFiles::ResolveName(std::string_view dos_name, std::string* host_path) {
  if (dos_name == output_name_) {
    *host_path = output_path_;
    return 0;
  }
  return inner_.ResolveName(InFolder(dos_name), host_path);
}

std::string ProgramFolderFiles::FullName(std::string_view dos_name) {
  return inner_.FullName(InFolder(dos_name));
}

uint16_t ProgramFolderFiles::OpenRead(const std::string& path, FileHandle* handle) {
  const uint16_t err = inner_.OpenRead(path, handle);
  if (!program_opened_) {
    program_opened_ = true;
    if (err == 0) program_ = *handle;
  }
  return err;
}

uint16_t ProgramFolderFiles::OpenReadWrite(const std::string& path, FileHandle* handle) {
  // Tables are opened so, as the toolkit opens them; Write refuses them.
  return inner_.OpenReadWrite(path, handle);
}

uint16_t ProgramFolderFiles::CreateOutput(const std::string& path, FileHandle* handle, bool kept) {
  if (path != output_path_ || output_ != kNoHandle) return kAccessDenied;
  if (path == kSinkPath) {
    *handle = output_ = kSinkHandle;
    return 0;
  }
  const uint16_t err = kept ? inner_.CreateKept(path, handle) : inner_.Create(path, handle);
  if (err == 0) output_ = *handle;
  return err;
}

uint16_t ProgramFolderFiles::Create(const std::string& path, FileHandle* handle) {
  return CreateOutput(path, handle, false);
}

uint16_t ProgramFolderFiles::CreateKept(const std::string& path, FileHandle* handle) {
  return CreateOutput(path, handle, true);
}

uint16_t ProgramFolderFiles::Truncate(FileHandle handle) {
  if (handle == kSinkHandle) return 0;
  return handle == output_ ? inner_.Truncate(handle) : kAccessDenied;
}

FileInfo ProgramFolderFiles::StatHandle(FileHandle handle) {
  if (handle != kSinkHandle) return inner_.StatHandle(handle);
  FileInfo info;
  info.exists = info.is_regular = true;
  // An identity no file on a disk has: the sink is never the program.
  info.device = ~uint64_t{0};
  info.inode = reinterpret_cast<uintptr_t>(this);
  return info;
}

uint16_t ProgramFolderFiles::Identify(FileHandle handle, FileInfo* info) {
  if (handle != kSinkHandle) return inner_.Identify(handle, info);
  *info = StatHandle(handle);
  return 0;
}

uint16_t ProgramFolderFiles::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  const uint16_t err = inner_.Read(handle, buf, n, got);
  if (err == 0 && handle == program_) watch_.Saw(buf, *got);
  return err;
}

uint16_t ProgramFolderFiles::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                                    std::size_t* got) {
  return inner_.ReadAt(handle, offset, buf, n, got);
}

uint16_t ProgramFolderFiles::Write(FileHandle handle, const char* buf, std::size_t n,
                                   std::size_t* written) {
  if (handle == kSinkHandle) {
    *written = n;
    return 0;
  }
  if (handle != output_) {
    *written = 0;
    return kAccessDenied;
  }
  return inner_.Write(handle, buf, n, written);
}

uint16_t ProgramFolderFiles::Close(FileHandle handle) {
  if (handle == output_) output_ = kNoHandle;
  if (handle == program_) program_ = kNoHandle;
  return handle == kSinkHandle ? 0 : inner_.Close(handle);
}

}  // namespace kestrel::survey
