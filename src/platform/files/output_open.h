// Opening the output of a run: the one operation that may cut a file. It
// never cuts a file that the run has open, nor one that it keeps by its
// first bytes (a dBASE table, which a run may read), nor one that another
// run is writing; each refusal and each failed call leaves the file as it
// was. The steps are the system's (OutputSteps); their order and the checks
// between them are the same for every system, here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_info.h"

namespace kestrel {

struct OutputGuard {
  // Open files that the output must not be (the input).
  std::vector<FileHandle> open;
  // Whether the first bytes of an existing file make it one to keep, and
  // how many of them it looks at; null keeps none by its contents.
  // `size` is the whole file's.
  bool (*keeps)(const unsigned char* head, std::size_t n, uint64_t size) = nullptr;
  std::size_t head_bytes = 0;
};

// The step of OpenOutputBySteps that gave its result.
enum class OutputStep { kOpen, kIdentify, kLock, kCompare, kReadHead, kCut, kDone };

struct OpenedOutput {
  FileHandle handle = -1;
  FileInfo info;                        // the output, as it stands once cut
  std::vector<FileInfo> open;           // each file of OutputGuard::open, in order
  OutputStep step = OutputStep::kOpen;  // kDone, or the step that failed or refused
  bool created = false;                 // the open made the file
};

class OutputSteps {
 public:
  virtual ~OutputSteps() = default;
  // Opens `path` for writing as it stands, creating it where it is missing
  // (*created then says so); a directory or a file no one may write to is
  // refused with 5.
  [[nodiscard]] virtual uint16_t OpenKept(const std::string& path, FileHandle* handle,
                                          bool* created) = 0;
  [[nodiscard]] virtual uint16_t Identify(FileHandle handle, FileInfo* info) = 0;
  // Marks the open file `info` as the output of this run until it is
  // closed: 32 ("File sharing violation") where another run holds the mark.
  // Where the system's open already refuses a file that another run
  // writes, nothing is left to do.
  [[nodiscard]] virtual uint16_t Lock(FileHandle handle, const FileInfo& info) = 0;
  // Up to n bytes from the start of the regular file `info` open under
  // `path`. A file that cannot be read at all gives none: no run could read
  // it as a table either.
  [[nodiscard]] virtual uint16_t ReadHead(const std::string& path, const FileInfo& info,
                                          unsigned char* buf, std::size_t n, std::size_t* got) = 0;
  // Cuts the open file to length 0; a device or a pipe has no length to cut.
  [[nodiscard]] virtual uint16_t Cut(FileHandle handle) = 0;
  virtual void Close(FileHandle handle) = 0;
};

// Opens the output: open as it stands, identify it and every file of the
// guard, refuse it with 5 where it is one of them, mark it (and identify it
// again where this run created it), refuse it with 5 where it is a file kept
// by its first bytes, and only then cut it. Returns 0, or the failure number of the
// call that failed or 5 for a refusal, with the file closed again.
[[nodiscard]] uint16_t OpenOutputBySteps(OutputSteps& steps, const std::string& path,
                                         const OutputGuard& guard, OpenedOutput* opened);

}  // namespace kestrel
