#include "platform/files/win_file_system.h"

#include <windows.h>

#include <cstdint>

#include "platform/files/host_names.h"
#include "platform/files/wide_names.h"
#include "platform/files/win_error.h"
#include "platform/files/win_write_all.h"

namespace kestrel {
namespace {

// A file handle travels as an int: the kernel's handles are 32-bit values
// sign-extended (so that 32- and 64-bit processes can share them).
FileHandle ToFileHandle(HANDLE h) { return static_cast<FileHandle>(reinterpret_cast<intptr_t>(h)); }
HANDLE ToHandle(FileHandle fh) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fh)); }

std::wstring Wide(const std::string& dos) {
  std::u16string w = WideFromDos(dos);
  return std::wstring(w.begin(), w.end());
}

uint16_t LastError(IoKind kind) { return DosErrorFromWin32(::GetLastError(), kind); }

// Never shared for deleting: no other program removes a file under the run.
uint16_t OpenWith(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                  FileHandle* handle) {
  HANDLE h = ::CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError(IoKind::kOpen);
  *handle = ToFileHandle(h);
  return 0;
}

FileInfo InfoOf(HANDLE h) {
  FileInfo info;
  BY_HANDLE_FILE_INFORMATION bhfi;
  if (::GetFileInformationByHandle(h, &bhfi)) {
    info.exists = true;
    info.is_directory = (bhfi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.size = (static_cast<uint64_t>(bhfi.nFileSizeHigh) << 32) | bhfi.nFileSizeLow;
    info.device = bhfi.dwVolumeSerialNumber;
    info.inode = (static_cast<uint64_t>(bhfi.nFileIndexHigh) << 32) | bhfi.nFileIndexLow;
  } else if (::GetFileType(h) != FILE_TYPE_UNKNOWN) {
    // A pipe or a device has no index: it is told apart by its handle, on a
    // volume no disk has (serial numbers are 32 bits), so that input CON
    // and output NUL are never taken for one file.
    info.exists = true;
    info.device = UINT64_MAX;
    info.inode = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
  }
  info.is_regular = info.exists && !info.is_directory && ::GetFileType(h) == FILE_TYPE_DISK;
  return info;
}

// Every byte a file may ever have: the range of its read and write locks.
constexpr DWORD kWholeLow = MAXDWORD, kWholeHigh = MAXDWORD;

// Reads until n bytes or the end; a pipe whose writer has gone is at its end.
uint16_t ReadSome(HANDLE h, char* buf, std::size_t n, OVERLAPPED* at, std::size_t* got) {
  DWORD chunk = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
  DWORD r = 0;
  if (!::ReadFile(h, buf, chunk, &r, at)) {
    DWORD err = ::GetLastError();
    if (err != ERROR_BROKEN_PIPE && err != ERROR_HANDLE_EOF) {
      return DosErrorFromWin32(err, IoKind::kRead);
    }
    r = 0;
  }
  *got = r;
  return 0;
}

// The read-only attribute is looked at here, not left to the open: a system
// that keeps it as a permission (wine, whose root may write anything) would
// otherwise let a read-only table or output file be written.
bool IsReadOnlyFile(const std::string& path) {
  DWORD attrs = ::GetFileAttributesW(Wide(path).c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

uint16_t WinFileSystem::OpenRead(const std::string& path, FileHandle* handle) {
  // A directory cannot be opened this way: Windows refuses it with 5, as DOS does.
  return OpenWith(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, handle);
}

uint16_t WinFileSystem::OpenReadWrite(const std::string& path, FileHandle* handle) {
  // A read-only file is refused with 5, as DOS refuses it.
  if (IsReadOnlyFile(path)) return kAccessDenied;
  return OpenWith(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  OPEN_EXISTING, handle);
}

// The lock comes before the look for a writer, and the output's run opens
// its file before it looks for a lock: whichever of two runs comes second
// finds the other.
uint16_t WinFileSystem::HoldForReading(FileHandle handle) {
  HANDLE h = ToHandle(handle);
  // A pipe or a device takes no lock and is read unmarked.
  if (::GetFileType(h) != FILE_TYPE_DISK) return 0;
  OVERLAPPED whole{};
  if (!::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, kWholeLow, kWholeHigh, &whole)) {
    // A file system that keeps no locks leaves the program unguarded.
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? kSharingViolation : 0;
  }
  // A second open that lets no one write is refused while anyone writes.
  HANDLE probe = ::ReOpenFile(h, GENERIC_READ, FILE_SHARE_READ, 0);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return 0;
  }
  if (::GetLastError() != ERROR_SHARING_VIOLATION) return 0;
  ::UnlockFileEx(h, 0, kWholeLow, kWholeHigh, &whole);
  return kSharingViolation;
}

namespace {

// The steps of opening the output, on Win32 calls.
class WinOutputSteps final : public OutputSteps {
 public:
  explicit WinOutputSteps(WinFileSystem& fs) : fs_(fs) {}

  uint16_t OpenKept(const std::string& path, FileHandle* handle, bool* created) override {
    if (IsReadOnlyFile(path)) return kAccessDenied;
    uint16_t err = OpenWith(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, handle);
    // OPEN_ALWAYS tells a file that was there by this code.
    *created = err == 0 && ::GetLastError() != ERROR_ALREADY_EXISTS;
    return err;
  }

  // The volume's serial number and the file's index name one file, whatever
  // names lead to it.
  uint16_t Identify(FileHandle handle, FileInfo* info) override {
    return fs_.StatHandle(handle, info);
  }

  // The share mode of the open marks the output against other writers. A
  // run reading the file holds a shared lock: the exclusive one, taken and
  // given back at once, finds it.
  uint16_t Lock(FileHandle handle, const FileInfo& info) override {
    if (!info.is_regular) return 0;
    HANDLE h = ToHandle(handle);
    OVERLAPPED whole{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kWholeLow,
                      kWholeHigh, &whole)) {
      return ::GetLastError() == ERROR_LOCK_VIOLATION ? kSharingViolation : 0;
    }
    ::UnlockFileEx(h, 0, kWholeLow, kWholeHigh, &whole);
    return 0;
  }

  uint16_t ReadHead(const std::string& path, const FileInfo& info, unsigned char* buf,
                    std::size_t n, std::size_t* got) override {
    *got = 0;
    FileHandle fh = -1;
    uint16_t err =
        OpenWith(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, &fh);
    if (err == kAccessDenied) return 0;
    if (err != 0) return err;
    FileInfo now;
    err = fs_.StatHandle(fh, &now);
    if (err == 0 && !SameFile(now, info)) err = kAccessDenied;
    if (err == 0) err = fs_.ReadAt(fh, 0, reinterpret_cast<char*>(buf), n, got);
    ::CloseHandle(ToHandle(fh));
    return err;
  }

  uint16_t Cut(FileHandle handle) override {
    HANDLE h = ToHandle(handle);
    // A device or a pipe has no length to cut.
    if (::GetFileType(h) != FILE_TYPE_DISK) return 0;
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
      return LastError(IoKind::kWrite);
    }
    return 0;
  }

  void Close(FileHandle handle) override { ::CloseHandle(ToHandle(handle)); }

 private:
  WinFileSystem& fs_;
};

}  // namespace

uint16_t WinFileSystem::OpenOutput(const std::string& path, const OutputGuard& guard,
                                   OpenedOutput* opened) {
  WinOutputSteps steps(*this);
  return OpenOutputBySteps(steps, path, guard, opened);
}

uint16_t WinFileSystem::Read(FileHandle handle, char* buf, std::size_t n, std::size_t* got) {
  return ReadSome(ToHandle(handle), buf, n, nullptr, got);
}

uint16_t WinFileSystem::ReadAt(FileHandle handle, uint64_t offset, char* buf, std::size_t n,
                               std::size_t* got) {
  // A positioned read of a handle opened for plain calls moves its file
  // position: it is put back.
  HANDLE h = ToHandle(handle);
  LARGE_INTEGER zero{}, saved{};
  if (!::SetFilePointerEx(h, zero, &saved, FILE_CURRENT)) return LastError(IoKind::kRead);
  *got = 0;
  uint16_t err = 0;
  while (*got < n && err == 0) {
    OVERLAPPED at{};
    uint64_t pos = offset + *got;
    at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(pos >> 32);
    std::size_t r = 0;
    err = ReadSome(h, buf + *got, n - *got, &at, &r);
    if (r == 0) break;
    *got += r;
  }
  ::SetFilePointerEx(h, saved, nullptr, FILE_BEGIN);
  return err;
}

uint16_t WinFileSystem::Write(FileHandle handle, const char* buf, std::size_t n,
                              std::size_t* written) {
  HANDLE h = ToHandle(handle);
  return WriteAll(
      n, 0x40000000, kDiskWriteError, written,
      [&](std::size_t at, DWORD count, DWORD* w) {
        return ::WriteFile(h, buf + at, count, w, nullptr) != 0;
      },
      [](DWORD err) { return DosErrorFromWin32(err, IoKind::kWrite); });
}

uint16_t WinFileSystem::Rename(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError(IoKind::kWrite);
  }
  return 0;
}

uint16_t WinFileSystem::Remove(const std::string& path) {
  if (!::DeleteFileW(Wide(path).c_str())) return LastError(IoKind::kWrite);
  return 0;
}

uint16_t WinFileSystem::Close(FileHandle handle) {
  // A lock held for reading is given back first: the system frees the locks
  // of a closed handle only in its own time, and the next run must not
  // meet them.
  OVERLAPPED whole{};
  ::UnlockFileEx(ToHandle(handle), 0, kWholeLow, kWholeHigh, &whole);
  if (!::CloseHandle(ToHandle(handle))) return LastError(IoKind::kClose);
  return 0;
}

namespace {

// A name listed with marks for the characters code page 437 lacks cannot be
// opened; the listing's own search, where "?" matches any one character,
// still finds it, and tells a folder from a file.
bool StatMarked(const std::string& path, FileInfo* info) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!NameOutsideCodePage(name)) return false;
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(Wide(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool matched = false;
  do {
    const std::u16string wide(found.cFileName, found.cFileName + ::lstrlenW(found.cFileName));
    matched = DosFromWideMarked(wide) == name;
  } while (!matched && ::FindNextFileW(search, &found));
  ::FindClose(search);
  if (!matched) return false;
  *info = {};
  info->exists = true;
  info->is_directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info->is_regular = !info->is_directory;
  if (info->is_regular) info->size = (uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
  return true;
}

}  // namespace

uint16_t WinFileSystem::Stat(const std::string& path, FileInfo* info) {
  if (StatMarked(path, info)) return 0;
  // No access asked for: only the file's identity, which even a file that
  // another process holds locked gives.
  HANDLE h =
      ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  *info = {};
  if (h == INVALID_HANDLE_VALUE) {
    DWORD attrs = ::GetFileAttributesW(Wide(path).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return 0;
      return DosErrorFromWin32(err, IoKind::kOpen);
    }
    info->exists = true;
    info->is_directory = (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return 0;
  }
  *info = InfoOf(h);
  ::CloseHandle(h);
  return 0;
}

uint16_t WinFileSystem::StatHandle(FileHandle handle, FileInfo* info) {
  HANDLE h = ToHandle(handle);
  BY_HANDLE_FILE_INFORMATION bhfi;
  if (!::GetFileInformationByHandle(h, &bhfi)) {
    const DWORD err = ::GetLastError();
    // A pipe or a device has no index; a file on disk must have one.
    if (::GetFileType(h) == FILE_TYPE_DISK) {
      *info = {};
      return DosErrorFromWin32(err, IoKind::kOpen);
    }
  }
  *info = InfoOf(h);
  return info->exists ? 0 : DosErrorFromWin32(ERROR_INVALID_HANDLE, IoKind::kOpen);
}

uint16_t WinFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  std::string pattern = path.empty() ? "." : path;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(Wide(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    return err == ERROR_FILE_NOT_FOUND ? 0 : DosErrorFromWin32(err, IoKind::kRead);
  }
  std::vector<std::string> listed;
  do {
    std::u16string wide(found.cFileName, found.cFileName + ::lstrlenW(found.cFileName));
    std::string name;
    // A name outside code page 437 cannot be named by the run: listed with
    // its marks, so that it is told of, never opened.
    if (!DosFromWide(wide, &name)) name = DosFromWideMarked(wide);
    if (name != "." && name != "..") listed.push_back(name);
  } while (::FindNextFileW(search, &found));
  const DWORD err = ::GetLastError();
  ::FindClose(search);
  if (err != ERROR_NO_MORE_FILES) return DosErrorFromWin32(err, IoKind::kRead);
  names->insert(names->end(), listed.begin(), listed.end());
  return 0;
}

// A link (a reparse point) is told by the file it leads to in the end, as
// an absolute name.
uint16_t WinFileSystem::LinkTarget(const std::string& path, std::string* target) {
  target->clear();
  const DWORD attrs = ::GetFileAttributesW(Wide(path).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return 0;
  HANDLE h =
      ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;  // a broken link: Stat finds nothing there
  std::wstring buf(MAX_PATH, L'\0');
  DWORD len = ::GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), 0);
  if (len >= buf.size()) {
    buf.resize(len + 1);
    len = ::GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()), 0);
  }
  const DWORD err = len == 0 ? ::GetLastError() : 0;
  ::CloseHandle(h);
  if (len == 0 || len >= buf.size()) return DosErrorFromWin32(err, IoKind::kOpen);
  std::u16string wide(buf.begin(), buf.begin() + len);
  // "\\?\C:\..." and "\\?\UNC\server\...": the names the other calls take.
  const std::u16string unc = u"\\\\?\\UNC\\", local = u"\\\\?\\";
  if (wide.rfind(unc, 0) == 0) {
    wide = u"\\\\" + wide.substr(unc.size());
  } else if (wide.rfind(local, 0) == 0) {
    wide = wide.substr(local.size());
  }
  // A name outside code page 437 is no name the survey can hold: taken as
  // leading nowhere it knows.
  if (!DosFromWide(wide, target)) *target = "\\?";
  return 0;
}

uint16_t WinFileSystem::MakeDirectory(const std::string& path) {
  if (::CreateDirectoryW(Wide(path).c_str(), nullptr)) return 0;
  const DWORD err = ::GetLastError();
  const DWORD attrs = ::GetFileAttributesW(Wide(path).c_str());
  if (err == ERROR_ALREADY_EXISTS && attrs != INVALID_FILE_ATTRIBUTES &&
      (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return 0;
  }
  return DosErrorFromWin32(err, IoKind::kOpen);
}

std::string WinFileSystem::CurrentDirectory() {
  DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring buf(size, L'\0');
  DWORD len = ::GetCurrentDirectoryW(size, buf.data());
  std::string dos;
  if (len == 0 || len >= size ||
      !DosFromWide(std::u16string(buf.begin(), buf.begin() + len), &dos)) {
    return ".";
  }
  return dos;
}

std::size_t WinFileSystem::MaxPath() const { return MAX_PATH - 1; }

uint16_t WinFileSystem::ResolveName(std::string_view dos_name, std::string* host_path) {
  if (dos_name.find('\0') != std::string_view::npos) return kFileNotFound;
  if (dos_name.size() > MaxPath()) return kPathNotFound;
  *host_path = std::string(dos_name);
  return 0;
}

std::string WinFileSystem::FullName(std::string_view dos_name) {
  std::wstring wide = Wide(std::string(dos_name));
  DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::string(dos_name);
  std::wstring buf(size, L'\0');
  DWORD len = ::GetFullPathNameW(wide.c_str(), size, buf.data(), nullptr);
  std::string full;
  if (len == 0 || len >= size ||
      !DosFromWide(std::u16string(buf.begin(), buf.begin() + len), &full)) {
    return std::string(dos_name);
  }
  // Windows drops the periods that end a name; the run still sees them (a
  // table named "FOO." gets no ".DBF").
  std::size_t last = dos_name.find_last_of("\\/:");
  std::string_view tail = dos_name.substr(last == std::string_view::npos ? 0 : last + 1);
  std::size_t kept = tail.find_last_not_of('.');
  if (kept != std::string_view::npos) {
    std::string_view dots = tail.substr(kept + 1);
    if (full.size() < dots.size() ||
        full.compare(full.size() - dots.size(), dots.size(), dots) != 0) {
      full += dots;
    }
  }
  return full;
}

std::optional<std::string> NameTheSystemReads(std::string_view name) {
  const std::size_t kept = name.find_last_not_of(". ");
  if (kept + 1 == name.size()) return std::nullopt;
  return std::string(name.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
}

bool NameOutsideCodePage(std::string_view name) {
  return name.find(kOutsideCodePage) != std::string_view::npos;
}

}  // namespace kestrel
