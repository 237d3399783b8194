// The file operations a run needs, behind an interface so that tests can run
// a whole translation against an in-memory disk and make any operation fail
// with any code. Every error is a DOS-style failure number (0 is success),
// because that number is both what the user is shown and the exit code.
// Every method is the implementation's own: a wrapper or a fake that leaves
// one out does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_info.h"
#include "platform/files/output_open.h"

namespace kestrel {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading; a directory is refused with 5.
  [[nodiscard]] virtual uint16_t OpenRead(const std::string& path, FileHandle* handle) = 0;
  // Marks the file open for reading under `handle` as read by this run until
  // it is closed: while it is, a run that would write it as its output is
  // refused with 32, and 32 here says that another run writes it now. A
  // file system that keeps no such marks leaves the file unmarked (0).
  [[nodiscard]] virtual uint16_t HoldForReading(FileHandle /*handle*/) { return 0; }
  // Opens an existing file for reading and writing (tables).
  [[nodiscard]] virtual uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) = 0;
  // The one way a file is opened for writing: the output of a run, under the
  // contract of OpenOutputBySteps (output_open.h). A file that no one may
  // write to is refused with 5, as DOS refuses a read-only file, for every
  // user.
  [[nodiscard]] virtual uint16_t OpenOutput(const std::string& path, const OutputGuard& guard,
                                            OpenedOutput* opened) = 0;
  // Puts the file `from` in the place of `to`, which it replaces whole, in
  // one step: a reader of `to` sees the old file or the new, never a part.
  [[nodiscard]] virtual uint16_t Rename(const std::string& from, const std::string& to) = 0;
  // Removes a file.
  [[nodiscard]] virtual uint16_t Remove(const std::string& path) = 0;
  // Reads up to n bytes; *got is 0 at the end of the file.
  [[nodiscard]] virtual uint16_t Read(FileHandle handle, char* buf, std::size_t n,
                                      std::size_t* got) = 0;
  // Reads up to n bytes from `offset` without moving the read position.
  [[nodiscard]] virtual uint16_t ReadAt(FileHandle handle, uint64_t offset, char* buf,
                                        std::size_t n, std::size_t* got) = 0;
  // Writes all n bytes or fails; *written says how many reached the file.
  [[nodiscard]] virtual uint16_t Write(FileHandle handle, const char* buf, std::size_t n,
                                       std::size_t* written) = 0;
  [[nodiscard]] virtual uint16_t Close(FileHandle handle) = 0;

  // What is at `path`: 0 with info->exists false where nothing is (no such
  // name, or a component that is no directory), else the failure number of
  // the call that could not tell. A decision that needs the answer must not
  // be taken on a guess.
  [[nodiscard]] virtual uint16_t Stat(const std::string& path, FileInfo* info) = 0;
  // The identity of an open file, or the failure number of the call.
  [[nodiscard]] virtual uint16_t StatHandle(FileHandle handle, FileInfo* info) = 0;
  // Adds the entries of a directory, without "." and "..", to *names; 2 or 3
  // where there is no such directory, else 0 or the failure number of the
  // listing. A listing that breaks off adds nothing.
  [[nodiscard]] virtual uint16_t ListDirectory(const std::string& path,
                                               std::vector<std::string>* names) = 0;
  // Where the symbolic link `path` leads, as far as the system tells it
  // (relative to the link's folder, or absolute); empty where `path` is no
  // link. A file system without links has none.
  [[nodiscard]] virtual uint16_t LinkTarget(const std::string& /*path*/, std::string* target) {
    target->clear();
    return 0;
  }
  // Makes a directory; 0 also when one is there already. The survey writes
  // its pages and translations into trees of its own.
  [[nodiscard]] virtual uint16_t MakeDirectory(const std::string& path) = 0;
  // The absolute path of the current directory.
  virtual std::string CurrentDirectory() = 0;
  // The longest path the host accepts, in bytes.
  virtual std::size_t MaxPath() const = 0;
  // The path to hand to the calls above for a DOS name, and the full name
  // that messages show for it. What a name means is the system's; the rules
  // of a case-sensitive host with "/" alone are in dos_names.h.
  [[nodiscard]] virtual uint16_t ResolveName(std::string_view dos_name, std::string* host_path) = 0;
  virtual std::string FullName(std::string_view dos_name) = 0;
};

// What is at `path` where a failed status call may count as nothing there:
// for a look that decides nothing a run could lose by.
inline FileInfo StatOrNothing(FileSystem& fs, const std::string& path) {
  FileInfo info;
  if (fs.Stat(path, &info) != 0) info = {};
  return info;
}

}  // namespace kestrel
