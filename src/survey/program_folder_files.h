// The file system one program of the survey is run against: what kestrel
// would meet run in the program's own folder. Relative DOS names (the
// program, its tables) are resolved in that folder, and the one output name
// of the run goes where the survey puts translations (a tree of its own)
// or nowhere. Nothing else may be created or written: the surveyed folder
// is only ever read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/failure_numbers.h"
#include "platform/files/file_system.h"
#include "survey/folder_listing.h"
#include "survey/line_end_watch.h"

namespace kestrel::survey {

class ProgramFolderFiles final : public FileSystem {
 public:
  // `folder`: the program's folder, an absolute path. `output_name`: the
  // DOS name the run creates its output under; `output_path`: the path that
  // output is written to, or empty for a sink that keeps nothing.
  // `listing`: the folder's names as the walk listed them, where the run's
  // names of that folder are looked up; null: the file layer looks.
  ProgramFolderFiles(FileSystem& inner, std::string folder, std::string output_name,
                     std::string output_path,
                     std::shared_ptr<const FolderListing> listing = nullptr);

  // How the line reader takes the program's line ends, from the bytes the
  // run read of it.
  const LineEndWatch& line_ends() const { return watch_; }
  // The first failure of the survey's own file, the output written under
  // the survey's tree: a fault of the survey, not of the program, though
  // the run reports it as its own. 0 where none failed.
  uint16_t output_failure() const { return output_failure_; }

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t HoldForReading(FileHandle handle) override { return inner_.HoldForReading(handle); }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  // The run's one output, opened where the survey puts it; refused, as
  // kestrel refuses it, where the file of that name in the program's folder
  // is the program itself or a table.
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override;
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  uint16_t Stat(const std::string& path, FileInfo* info) override {
    return inner_.Stat(path, info);
  }
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;
  // The surveyed folder is only read: nothing in it is renamed or removed.
  uint16_t Rename(const std::string&, const std::string&) override { return kAccessDenied; }
  uint16_t Remove(const std::string&) override { return kAccessDenied; }
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override {
    return inner_.ListDirectory(path, names);
  }
  uint16_t MakeDirectory(const std::string&) override { return kAccessDenied; }
  std::string CurrentDirectory() override { return folder_; }
  std::size_t MaxPath() const override { return inner_.MaxPath(); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override;
  std::string FullName(std::string_view dos_name) override;

 private:
  std::string InFolder(std::string_view dos_name) const;
  // The host path of a name of the program's folder: from the listing
  // where it is a name of that folder alone.
  uint16_t ResolveInFolder(std::string_view dos_name, std::string* host_path);
  // The guard's checks on the file kestrel would open as its output, in
  // the program's folder.
  uint16_t GuardInFolder(const OutputGuard& guard, OpenedOutput* opened);
  uint16_t NoteOutputFailure(uint16_t err) {
    if (output_failure_ == 0) output_failure_ = err;
    return err;
  }

  FileSystem& inner_;
  std::string folder_;
  std::string output_name_;
  std::string output_path_;
  std::string output_in_folder_;  // where kestrel would write the output
  std::shared_ptr<const FolderListing> listing_;
  FileHandle output_ = kNoHandle;
  FileHandle program_ = kNoHandle;  // the first file the run opens
  bool program_opened_ = false;
  LineEndWatch watch_;
  uint16_t output_failure_ = 0;

  static constexpr FileHandle kNoHandle = -1;
};

// Whether a DOS name is relative to the current directory: no drive, no
// leading separator.
bool IsRelativeDosName(std::string_view dos_name);

}  // namespace kestrel::survey
