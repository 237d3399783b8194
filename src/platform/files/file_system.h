// The file operations a run needs, behind an interface so that tests can run
// a whole translation against an in-memory disk and make any operation fail
// with any code. Every error is a DOS-style failure number (0 is success),
// because that number is both what the user is shown and the exit code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

using FileHandle = int;

struct FileInfo {
  bool exists = false;
  bool is_directory = false;
  bool is_regular = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;  // bytes, for a regular file
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading; a directory is refused with 5.
  [[nodiscard]] virtual uint16_t OpenRead(const std::string& path, FileHandle* handle) = 0;
  // Opens an existing file for reading and writing (tables).
  [[nodiscard]] virtual uint16_t OpenReadWrite(const std::string& path, FileHandle* handle) = 0;
  // Creates or truncates a file for writing.
  [[nodiscard]] virtual uint16_t Create(const std::string& path, FileHandle* handle) = 0;
  // Opens a file for writing, creating it when missing, without truncating
  // it, so that the caller can check what it opened before it cuts it. A
  // file that no one may write to is refused with 5, as DOS refuses a
  // read-only file, for every user.
  [[nodiscard]] virtual uint16_t CreateKept(const std::string& path, FileHandle* handle) {
    return Create(path, handle);
  }
  // Puts the file `from` in the place of `to`, which it replaces whole, in
  // one step: a reader of `to` sees the old file or the new, never a part.
  [[nodiscard]] virtual uint16_t Rename(const std::string& from, const std::string& to) = 0;
  // Removes a file.
  [[nodiscard]] virtual uint16_t Remove(const std::string& path) = 0;
  // Cuts an open file to length 0.
  [[nodiscard]] virtual uint16_t Truncate(FileHandle) { return 0; }
  // What StatHandle gives, or the failure number of the call that could not
  // give it: a decision that needs the answer must not be skipped.
  [[nodiscard]] virtual uint16_t Identify(FileHandle handle, FileInfo* info) {
    *info = StatHandle(handle);
    return info->exists ? 0 : 6;
  }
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

  virtual FileInfo Stat(const std::string& path) = 0;
  virtual FileInfo StatHandle(FileHandle handle) = 0;
  // The entries of a directory, without "." and ".."; false when unreadable.
  virtual bool ListDirectory(const std::string& path, std::vector<std::string>* names) = 0;
  // The absolute path of the current directory.
  virtual std::string CurrentDirectory() = 0;
  // The longest path the host accepts, in bytes.
  virtual std::size_t MaxPath() const = 0;
  // The path to hand to the calls above for a DOS name, and the full name
  // that messages show for it. What a name means is the system's: the
  // defaults (dos_names.cc) serve a case-sensitive host with "/" alone.
  [[nodiscard]] virtual uint16_t ResolveName(std::string_view dos_name, std::string* host_path);
  virtual std::string FullName(std::string_view dos_name);
};

}  // namespace kestrel
