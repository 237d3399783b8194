// A file system in front of the fake disk that keeps a trace of every call
// that can fail and makes one chosen call fail with a chosen code. A clean
// run's trace then lists every file operation of the run, and each can be
// made to fail in turn. A failing open, read or write does nothing; a
// failing close still gives the handle back, as a real close does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_file_system.h"

namespace kestrel::testing {

// kCreate to kCut are the steps of opening the output (OutputSteps); kStat
// and kList are the calls of the look-up of a name, kIdentify every status
// call on an open file.
enum class FileOp {
  kOpenRead,
  kOpenReadWrite,
  kCreate,
  kIdentify,
  kLock,
  kReadHead,
  kCut,
  kStat,
  kList,
  kRead,
  kReadAt,
  kWrite,
  kClose
};

struct FileCall {
  FileOp op;
  std::string path;       // absolute, on the fake disk
  std::size_t bytes = 0;  // bytes read or written by the call
};

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FakeFileSystem& disk) : disk_(disk), steps_(*this) {}

  // The call at this place of the trace (0-based) fails with `code`.
  void FailCall(std::size_t index, uint16_t code) { fault_ = Fault{index, code}; }
  const std::vector<FileCall>& trace() const { return trace_; }

  uint16_t OpenRead(const std::string& path, FileHandle* handle) override;
  uint16_t HoldForReading(FileHandle handle) override { return disk_.HoldForReading(handle); }
  uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) override;
  uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    return OpenOutputBySteps(steps_, path, guard, opened);
  }
  uint16_t Rename(const std::string& from, const std::string& to) override {
    return disk_.Rename(from, to);
  }
  uint16_t Remove(const std::string& path) override { return disk_.Remove(path); }
  uint16_t Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) override;
  uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                  std::size_t* got) override;
  uint16_t Write(FileHandle handle, const char* buf, std::size_t n, std::size_t* written) override;
  uint16_t Close(FileHandle handle) override;
  uint16_t Stat(const std::string& path, FileInfo* info) override;
  uint16_t StatHandle(FileHandle handle, FileInfo* info) override;
  uint16_t ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  uint16_t MakeDirectory(const std::string& path) override { return disk_.MakeDirectory(path); }
  std::string CurrentDirectory() override { return disk_.CurrentDirectory(); }
  std::size_t MaxPath() const override { return disk_.MaxPath(); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override;
  std::string FullName(std::string_view dos_name) override;

 private:
  // The fake disk's steps of opening the output, each traced and failed
  // like any other call.
  class Steps final : public OutputSteps {
   public:
    explicit Steps(FaultyFileSystem& fs) : fs_(fs) {}
    uint16_t OpenKept(const std::string& path, FileHandle* handle, bool* created) override;
    uint16_t Identify(FileHandle handle, FileInfo* info) override;
    uint16_t Lock(FileHandle handle, const FileInfo& info) override;
    uint16_t ReadHead(const std::string& path, const FileInfo& info, unsigned char* buf,
                      std::size_t n, std::size_t* got) override;
    uint16_t Cut(FileHandle handle) override;
    void Close(FileHandle handle) override;

   private:
    FaultyFileSystem& fs_;
  };
  struct Fault {
    std::size_t index;
    uint16_t code;
  };
  // Adds the call to the trace; the code it is to fail with, or 0.
  static constexpr FileHandle kOpening = -1;  // the name of the file being opened
  void Expect(const std::string& abs);
  void Remember(FileHandle handle);
  uint16_t Enter(FileOp op, const std::string& path);
  uint16_t Open(FileOp op, const std::string& path, FileHandle* handle);

  FakeFileSystem& disk_;
  std::vector<FileCall> trace_;
  std::size_t calls_ = 0;  // every call, traced or not
  bool traced_ = false;    // the last call is the trace's last
  std::optional<Fault> fault_;
  std::map<FileHandle, std::string> paths_;
  Steps steps_;
};

}  // namespace kestrel::testing
