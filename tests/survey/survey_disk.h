// The fake disk for in-process surveys: calls made one at a time (the
// survey runs programs on several threads), and the faults of a tree that
// a walk meets: a folder that cannot be listed, an entry that cannot be
// followed, a link back to a folder above; and the faults of the places it
// writes: a disk that fills, a status call that fails.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/failure_numbers.h"
#include "platform/files/dos_names.h"
#include "platform/system/system.h"
#include "support/fake_file_system.h"

namespace kestrel::testing {

class SurveyDisk final : public FileSystem {
 public:
  FakeFileSystem disk;
  std::set<std::string> unlistable;           // absolute paths
  std::set<std::string> unfollowable;         // Stat finds nothing there
  std::map<std::string, std::string> links;   // path -> the folder or file it leads to
  std::map<std::string, int> opened_to_read;  // path -> times opened for reading
  // A disk that fills: every write of a file opened under this folder
  // fails with `full_failure`, as a full disk fails it.
  std::string full_folder;
  uint16_t full_failure = kDiskWriteError;
  std::map<std::string, uint16_t> stat_fails;  // absolute path -> failure of Stat

#define KESTREL_LOCKED(call)                \
  std::lock_guard<std::mutex> lock(mutex_); \
  return call
  uint16_t OpenRead(const std::string& p, FileHandle* h) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++opened_to_read[Follow(p)];
    return disk.OpenRead(Follow(p), h);
  }
  uint16_t HoldForReading(FileHandle h) override { KESTREL_LOCKED(disk.HoldForReading(h)); }
  uint16_t OpenReadWrite(const std::string& p, FileHandle* h) override {
    KESTREL_LOCKED(disk.OpenReadWrite(Follow(p), h));
  }
  uint16_t OpenOutput(const std::string& p, const OutputGuard& guard,
                      OpenedOutput* opened) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const uint16_t err = disk.OpenOutput(Follow(p), guard, opened);
    const std::string at = Follow(p);
    if (err == 0 && !full_folder.empty() && at.rfind(full_folder + "/", 0) == 0) {
      full_.insert(opened->handle);
    }
    return err;
  }
  uint16_t Read(FileHandle h, char* b, std::size_t n, std::size_t* got) override {
    KESTREL_LOCKED(disk.Read(h, b, n, got));
  }
  uint16_t ReadAt(FileHandle h, uint64_t at, char* b, std::size_t n, std::size_t* got) override {
    KESTREL_LOCKED(disk.ReadAt(h, at, b, n, got));
  }
  uint16_t Write(FileHandle h, const char* b, std::size_t n, std::size_t* w) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (full_.count(h) != 0) {
      *w = 0;
      return full_failure;
    }
    return disk.Write(h, b, n, w);
  }
  uint16_t Close(FileHandle h) override {
    std::lock_guard<std::mutex> lock(mutex_);
    full_.erase(h);
    return disk.Close(h);
  }
  uint16_t StatHandle(FileHandle h, FileInfo* info) override {
    KESTREL_LOCKED(disk.StatHandle(h, info));
  }
  uint16_t MakeDirectory(const std::string& p) override { KESTREL_LOCKED(disk.MakeDirectory(p)); }
  uint16_t Rename(const std::string& a, const std::string& b) override {
    KESTREL_LOCKED(disk.Rename(a, b));
  }
  uint16_t Remove(const std::string& p) override { KESTREL_LOCKED(disk.Remove(p)); }
  std::string CurrentDirectory() override { KESTREL_LOCKED(disk.CurrentDirectory()); }
  uint16_t ResolveName(std::string_view dos_name, std::string* host_path) override {
    return ResolveOnCaseSensitiveHost(*this, dos_name, host_path);
  }
  std::string FullName(std::string_view dos_name) override {
    return FullNameOnCaseSensitiveHost(*this, dos_name);
  }
#undef KESTREL_LOCKED
  uint16_t Stat(const std::string& p, FileInfo* info) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unfollowable.count(disk.Absolute(p)) != 0) {
      *info = {};
      return 0;
    }
    if (auto fails = stat_fails.find(disk.Absolute(p)); fails != stat_fails.end()) {
      *info = {};
      return fails->second;
    }
    return disk.Stat(Follow(p), info);
  }
  uint16_t ListDirectory(const std::string& p, std::vector<std::string>* names) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unlistable.count(disk.Absolute(p)) != 0) return kAccessDenied;
    const uint16_t listed = disk.ListDirectory(Follow(p), names);
    // A link stands in its folder as an entry of its own.
    for (const auto& [link, target] : links) {
      const std::size_t slash = link.rfind('/');
      if (link.substr(0, slash) == disk.Absolute(p)) names->push_back(link.substr(slash + 1));
    }
    return listed;
  }
  uint16_t LinkTarget(const std::string& p, std::string* target) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // The link as its folder holds it, that folder reached through links.
    const std::string whole = disk.Absolute(p);
    const std::size_t slash = whole.rfind('/');
    const std::string folder = Follow(whole.substr(0, slash));
    const auto link = links.find((folder == "/" ? "" : folder) + whole.substr(slash));
    target->clear();
    if (link != links.end()) *target = link->second;
    return 0;
  }
  std::size_t MaxPath() const override { return disk.MaxPath(); }

 private:
  // Component by component, as a system follows a path: ".." after a link
  // is the parent of the folder it leads to.
  std::string Follow(const std::string& p) const {
    const std::string joined = !p.empty() && p[0] == '/' ? p : disk.cwd + "/" + p;
    std::string at;
    std::size_t start = 0;
    while (start <= joined.size()) {
      std::size_t slash = joined.find('/', start);
      if (slash == std::string::npos) slash = joined.size();
      const std::string part = joined.substr(start, slash - start);
      start = slash + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        at = at.substr(0, at.rfind('/'));
        continue;
      }
      at += "/" + part;
      // A link to a link is followed on, as far as a system goes.
      for (int hops = 0; hops < 40; ++hops) {
        const auto link = links.find(at);
        if (link == links.end()) break;
        at = link->second;
      }
    }
    return at.empty() ? "/" : at;
  }
  std::mutex mutex_;
  std::set<FileHandle> full_;
};

// Ctrl-C for a survey, whose workers look at it from threads of their own:
// it arrives before the n-th look (1-based), whichever thread makes it.
class SurveyInterrupts final : public Interrupts {
 public:
  std::optional<int> arrive_at_look;
  void Install() override {}
  void Restore() override {}
  bool Pending() override { return arrive_at_look && ++looks_ >= *arrive_at_look; }
  int Signal() override {
    return arrive_at_look && looks_ >= *arrive_at_look ? kSignalInterrupt : 0;
  }

 private:
  std::atomic<int> looks_{0};
};

}  // namespace kestrel::testing
