// An in-memory disk for tests. Faults are data: name the path (or the byte)
// and the code, and the operation fails with it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files/file_system.h"

namespace kestrel::testing {

struct FakeFile {
  std::string data;
  bool is_directory = false;
  bool is_special = false;  // a FIFO or a device: neither a file nor a folder
  bool writable = true;
  uint64_t inode = 0;
  uint64_t device = 1;
};

class FakeFileSystem;

// The steps of opening the output on the fake disk, for OpenOutputBySteps.
class FakeOutputSteps final : public OutputSteps {
 public:
  explicit FakeOutputSteps(FakeFileSystem& fs) : fs_(fs) {}
  uint16_t OpenKept(const std::string& path, FileHandle* handle, bool* created) override;
  uint16_t Identify(FileHandle handle, FileInfo* info) override;
  uint16_t Lock(FileHandle handle, const FileInfo& info) override;
  uint16_t ReadHead(const std::string& path, const FileInfo& info, unsigned char* buf,
                    std::size_t n, std::size_t* got) override;
  uint16_t Cut(FileHandle handle) override;
  void Close(FileHandle handle) override;

 private:
  FakeFileSystem& fs_;
};

class FakeFileSystem final : public FileSystem {
 public:
  FakeFileSystem();

  void AddFile(const std::string& path, std::string data, bool writable = true);
  void AddDirectory(const std::string& path);
  // A FIFO or device that reads as `data`. Opening a real one may block
  // for good, so every open of one is noted in `specials_opened`.
  void AddSpecial(const std::string& path, std::string data);
  // Makes `alias` name the same file as `target` (a hard link).
  void Link(const std::string& alias, const std::string& target);
  // Puts the file on another device (every file starts on device 1).
  void SetDevice(const std::string& path, uint64_t device);
  std::optional<std::string> Contents(const std::string& path) const;
  bool Exists(const std::string& path) const;
  std::string Absolute(const std::string& path) const;

  // Faults.
  std::map<std::string, uint16_t> open_error;   // path -> code of its open or create
  std::map<std::string, uint16_t> close_error;  // path -> code of its close
  std::map<std::string, uint16_t> read_error;   // path -> code of any read
  std::optional<std::size_t> read_error_after;  // ... once this many bytes were read
  std::optional<std::size_t> read_piece;        // no read gives more bytes than this
  // path -> what the file holds from the first read on: cut under a run
  // that already saw its size.
  std::map<std::string, std::string> contents_at_first_read;
  std::optional<std::size_t> disk_free;             // bytes left for all writes; then 101
  std::optional<uint16_t> write_error;              // every write fails with this
  std::map<FileHandle, uint16_t> stat_error;        // handle -> code of StatHandle
  std::map<std::string, uint16_t> path_stat_error;  // path -> code of Stat
  std::map<std::string, uint16_t> list_error;       // directory -> code of its listing
  std::map<std::string, uint16_t> cut_error;        // path -> code of cutting it
  std::set<std::string> held_by_another_run;        // outputs another run is writing
  std::set<std::string> read_by_another_run;        // inputs another run is reading
  std::set<std::string> specials_opened;            // see AddSpecial

  int open_handles() const { return static_cast<int>(handles_.size()); }
  int closes() const { return closes_; }
  std::string cwd = "/work";

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t HoldForReading(FileHandle handle) override;
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override;
  uint16_t Rename(const std::string& from, const std::string& to) override;
  uint16_t Remove(const std::string& path) override;
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  uint16_t Stat(const std::string& path, FileInfo* info) override;
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;
  // Lists in reverse byte order: a look-up must not take the first entry
  // that the system happens to give.
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  uint16_t MakeDirectory(const std::string& path) override;
  std::string CurrentDirectory() override { return cwd; }
  std::size_t MaxPath() const override { return 4095; }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override;
  std::string FullName(std::string_view dos_name) override;

  // The steps of OpenOutput, for a wrapper that makes each fail in turn.
  OutputSteps& output_steps() { return steps_; }

 private:
  friend class FakeOutputSteps;
  struct Open {
    std::string path;
    std::size_t pos = 0;
    std::size_t read_total = 0;
  };
  uint16_t OpenExisting(const std::string& path, FileHandle* handle, bool write);
  uint16_t ReadFrom(Open& open, uint64_t offset, char* buf, std::size_t n, std::size_t* got);
  std::string Parent(const std::string& abs) const;
  FileInfo InfoOf(const FakeFile& file) const;

  std::map<std::string, FakeFile> files_;  // by absolute path
  std::map<FileHandle, Open> handles_;
  std::map<FileHandle, std::string> locks_;  // handle -> the path it marks
  std::map<FileHandle, std::string> held_;   // handle -> the path it holds for reading
  FakeOutputSteps steps_{*this};
  FileHandle next_handle_ = 10;
  uint64_t next_inode_ = 1;
  int closes_ = 0;
};

}  // namespace kestrel::testing
