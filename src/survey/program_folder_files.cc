#include "survey/program_folder_files.h"

#include <climits>

#include "platform/failure_numbers.h"
#include "platform/files/output_open.h"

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
                                       std::string output_name, std::string output_path,
                                       std::shared_ptr<const FolderListing> listing)
    : inner_(inner),
      folder_(std::move(folder)),
      output_name_(std::move(output_name)),
      output_path_(output_path.empty() ? kSinkPath : std::move(output_path)),
      listing_(std::move(listing)) {}

std::string ProgramFolderFiles::InFolder(std::string_view dos_name) const {
  if (!IsRelativeDosName(dos_name)) return std::string(dos_name);
  return folder_ + "/" + std::string(dos_name);
}

uint16_t ProgramFolderFiles::ResolveName(std::string_view dos_name, std::string* host_path) {
  if (dos_name == output_name_) {
    *host_path = output_path_;
    return 0;
  }
  return ResolveInFolder(dos_name, host_path);
}

uint16_t ProgramFolderFiles::ResolveInFolder(std::string_view dos_name, std::string* host_path) {
  // The run names its tables by their full names: one in the program's
  // folder is a name of the listing too.
  std::string_view name = dos_name;
  if (name.size() > folder_.size() + 1 && name.substr(0, folder_.size()) == folder_ &&
      (name[folder_.size()] == '/' || name[folder_.size()] == '\\')) {
    name.remove_prefix(folder_.size() + 1);
  }
  if (!listing_ || !IsNameInFolder(name)) return inner_.ResolveName(InFolder(dos_name), host_path);
  // The folder's path is the walk's, spelled as its listings give it. Its
  // length is the survey's doing: kestrel run in the folder is given the
  // name alone, and only that is held to the host's limit.
  if (name.size() > inner_.MaxPath()) return kPathNotFound;
  // A name the folder does not hold stays as it was given: a file still to
  // be made, or one the run will not find.
  const std::string on_disk = listing_->OnDisk(name).value_or(std::string(name));
  const bool ends = !folder_.empty() && (folder_.back() == '/' || folder_.back() == '\\');
  *host_path = folder_ + (ends ? "" : "/") + on_disk;
  return 0;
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

namespace {

// The steps of opening an output taken on the file of the output's name in
// the program's folder, without opening or cutting it: that file is refused
// by the very checks kestrel makes on it.
class LookOnlySteps final : public OutputSteps {
 public:
  LookOnlySteps(FileSystem& inner, FileSystem& outer, const std::string& there)
      : inner_(inner), outer_(outer), there_(there) {}

  uint16_t OpenKept(const std::string&, FileHandle* handle, bool* created) override {
    *handle = kThere;
    const uint16_t err = inner_.Stat(there_, &info_);
    *created = !info_.exists;
    return err;
  }
  // The guard's files through the outer layer, which knows the sink.
  uint16_t Identify(FileHandle handle, FileInfo* info) override {
    if (handle != kThere) return outer_.StatHandle(handle, info);
    *info = info_;
    return 0;
  }
  uint16_t Lock(FileHandle, const FileInfo&) override { return 0; }
  uint16_t ReadHead(const std::string&, const FileInfo&, unsigned char* buf, std::size_t n,
                    std::size_t* got) override {
    *got = 0;
    FileHandle handle = -1;
    // A file that cannot be read at all is no table either.
    if (inner_.OpenRead(there_, &handle) != 0) return 0;
    const uint16_t err = inner_.Read(handle, reinterpret_cast<char*>(buf), n, got);
    (void)inner_.Close(handle);
    return err;
  }
  uint16_t Cut(FileHandle) override { return 0; }
  void Close(FileHandle) override {}

 private:
  // Not a handle any system gives, nor the sink's.
  static constexpr FileHandle kThere = INT_MIN + 1;

  FileSystem& inner_;
  FileSystem& outer_;
  const std::string& there_;
  FileInfo info_;
};

}  // namespace

uint16_t ProgramFolderFiles::GuardInFolder(const OutputGuard& guard, OpenedOutput* opened) {
  opened->step = OutputStep::kOpen;
  if (uint16_t err = ResolveInFolder(output_name_, &output_in_folder_)) return err;
  LookOnlySteps steps(inner_, *this, output_in_folder_);
  const uint16_t err = OpenOutputBySteps(steps, output_in_folder_, guard, opened);
  // Nothing was opened: the output is yet to be.
  if (err == 0) *opened = OpenedOutput{kNoHandle, FileInfo{}, std::move(opened->open)};
  return err;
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
  const uint16_t err = NoteOutputFailure(inner_.OpenOutput(path, guard, opened));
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
  return NoteOutputFailure(inner_.Write(handle, buf, n, written));
}

uint16_t ProgramFolderFiles::Close(FileHandle handle) {
  if (handle == program_) program_ = kNoHandle;
  if (handle != output_) return inner_.Close(handle);
  output_ = kNoHandle;
  return handle == kSinkHandle ? 0 : NoteOutputFailure(inner_.Close(handle));
}

}  // namespace kestrel::survey
