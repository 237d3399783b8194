#include "survey/program_folder_files.h"

#include <climits>
#include <vector>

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
  // A USE of the output is refused as kestrel refuses it, by either name:
  // the file it would find is the run's own output.
  if (output_ != kNoHandle && (path == output_path_ || path == output_in_folder_)) {
    return kAccessDenied;
  }
  // Tables are opened so, as the toolkit opens them; Write refuses them.
  return inner_.OpenReadWrite(path, handle);
}

uint16_t ProgramFolderFiles::GuardInFolder(const OutputGuard& guard, OpenedOutput* opened) {
  std::string& there = output_in_folder_;
  FileInfo info;
  uint16_t err = inner_.ResolveName(InFolder(output_name_), &there);
  if (err == 0) err = inner_.Stat(there, &info);
  if (err != 0) return err;
  opened->open.assign(guard.open.size(), FileInfo{});
  for (std::size_t i = 0; i < guard.open.size(); ++i) {
    if (uint16_t e = StatHandle(guard.open[i], &opened->open[i])) {
      opened->step = OutputStep::kIdentify;
      return e;
    }
    if (SameFile(info, opened->open[i])) {
      opened->step = OutputStep::kCompare;
      return kAccessDenied;
    }
  }
  if (!info.is_regular || info.size == 0 || guard.keeps == nullptr) return 0;
  FileHandle handle = -1;
  std::vector<unsigned char> head(guard.head_bytes);
  std::size_t got = 0;
  // A file that cannot be read at all is no table either.
  if (inner_.OpenRead(there, &handle) != 0) return 0;
  err = inner_.Read(handle, reinterpret_cast<char*>(head.data()), head.size(), &got);
  (void)inner_.Close(handle);
  if (err != 0) {
    opened->step = OutputStep::kReadHead;
    return err;
  }
  if (guard.keeps(head.data(), got)) {
    opened->step = OutputStep::kCompare;
    return kAccessDenied;
  }
  return 0;
}

uint16_t ProgramFolderFiles::OpenOutput(const std::string& path, const OutputGuard& guard,
                                        OpenedOutput* opened) {
  opened->step = OutputStep::kOpen;
  if (path != output_path_ || output_ != kNoHandle) return kAccessDenied;
  if (uint16_t err = GuardInFolder(guard, opened)) return err;
  if (path == kSinkPath) {
    opened->handle = output_ = kSinkHandle;
    (void)StatHandle(kSinkHandle, &opened->info);
    opened->step = OutputStep::kDone;
    return 0;
  }
  const uint16_t err = inner_.OpenOutput(path, guard, opened);
  if (err == 0) output_ = opened->handle;
  return err;
}

uint16_t ProgramFolderFiles::StatHandle(FileHandle handle, FileInfo* info) {
  if (handle != kSinkHandle) return inner_.StatHandle(handle, info);
  *info = {};
  info->exists = info->is_regular = true;
  // An identity no file on a disk has: the sink is never the program.
  info->device = ~uint64_t{0};
  info->inode = reinterpret_cast<uintptr_t>(this);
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
