#include "survey/program_walk.h"

#include <algorithm>
#include <set>

#include "platform/ascii_case.h"
#include "platform/files/host_names.h"
#include "run/command_line.h"
#include "survey/survey_places.h"

namespace kestrel::survey {
namespace {

// Bytes that end an argument on kestrel's command line, and those it reads
// as a folder or a drive: given "A\B.PRG" or "X:Y.PRG", it opens another file.
bool IsDosName(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 32 || c == 127 || c == '\\' || c == ':';
  });
}

bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() >= ext.size() && AsciiUpper(name.substr(name.size() - ext.size())) == ext;
}
bool IsTableName(std::string_view name) { return HasExtension(name, ".DBF"); }

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' || dir.back() == '\\' ? dir + name : dir + "/" + name;
}

}  // namespace

bool IsFormatName(std::string_view name) { return HasExtension(name, ".FMT"); }

ProgramWalk::ProgramWalk(FileSystem& fs, std::string root) : fs_(fs), root_(std::move(root)) {
  Found failed;
  const FileInfo info = StatOrNothing(fs_, root_);
  if (!Enter("", root_, info, &failed)) queued_.push_back(failed);
}

bool ProgramWalk::Enter(std::string rel, std::string host, const FileInfo& info, Found* failed) {
  std::vector<std::string> names;
  failed->kind = FoundKind::kUnreadableFolder;
  failed->path = rel.empty() ? "." : rel.substr(0, rel.size() - 1);
  if ((failed->listing_failure = fs_.ListDirectory(host, &names)) != 0) return false;
  Frame frame;
  frame.rel = std::move(rel);
  frame.host = std::move(host);
  frame.device = info.device;
  frame.inode = info.inode;
  frame.listing = std::make_shared<const FolderListing>(names);
  for (std::string& name : names) {
    Entry e;
    e.info = StatOrNothing(fs_, Join(frame.host, name));
    // A folder's entries follow it: it sorts as its path with "/" does.
    e.key = e.info.is_directory ? name + "/" : name;
    if (e.info.is_regular && IsTableName(name)) tables_.push_back(frame.rel + name);
    e.name = std::move(name);
    frame.entries.push_back(std::move(e));
  }
  auto by_key = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  std::sort(frame.entries.begin(), frame.entries.end(), by_key);
  NoteOutputs(frame);
  std::stable_sort(frame.entries.begin(), frame.entries.end(), by_key);
  stack_.push_back(std::move(frame));
  return true;
}

bool ProgramWalk::Visit(Frame& frame, const Entry& entry, Found* found) {
  found->path = frame.rel + entry.name;
  found->folder = frame.host;
  found->name = entry.name;
  const bool program = IsProgramName(entry.name);
  if (!entry.shared.empty()) {
    found->kind = FoundKind::kSharedOutput;
    found->output_taken_by = entry.shared;
    return true;
  }
  if (program && NameOutsideCodePage(entry.name)) {
    found->kind = FoundKind::kNotCodePageName;
    return true;
  }
  if (entry.info.is_directory && NameOutsideCodePage(entry.name)) {
    // No call can open it, nor anything under it: its programs go uncounted.
    found->kind = FoundKind::kNotCodePageFolder;
    return true;
  }
  if (!entry.info.exists && NameTheSystemReads(entry.name)) {
    // The listing shows a name that no call of the system can open.
    found->kind = FoundKind::kNotWindowsName;
    return true;
  }
  if (!entry.info.exists) {
    // A program that cannot be had is still run: kestrel's own failure.
    found->kind = program ? FoundKind::kProgram : FoundKind::kUnfollowable;
  } else if (!program && !entry.info.is_directory) {
    return false;
  }
  if (program) {
    found->kind = IsDosName(entry.name) ? FoundKind::kProgram : FoundKind::kNotDosName;
    if (entry.info.exists && !entry.info.is_regular && !entry.info.is_directory) {
      found->kind = FoundKind::kNotRegular;
    }
    if (found->kind == FoundKind::kProgram && entry.info.is_regular && LinkLeaves(frame, entry)) {
      found->kind = FoundKind::kFileLeavesFolder;
    }
    if (found->kind == FoundKind::kProgram) {
      found->listing = frame.listing;
      found->out_name = entry.out;
      const std::string& first = frame.outputs[AsciiUpper(found->out_name)];
      if (first != entry.name) found->output_taken_by = first;
    }
  }
  if (!entry.info.exists || !entry.info.is_directory) return true;

  Found failed;
  failed.path = found->path;
  failed.folder = frame.host;
  failed.name = entry.name;
  bool entered = false;
  failed.kind = FoundKind::kFolderLoop;
  bool loop = false;
  for (const Frame& up : stack_) {
    loop |= up.device == entry.info.device && up.inode == entry.info.inode;
  }
  if (!loop && !StaysInside(frame, entry)) {
    failed.kind = FoundKind::kLeavesFolder;
    loop = true;
  }
  // `frame` may move when a folder is entered: nothing of it is used after.
  if (!loop)
    entered =
        Enter(frame.rel + entry.name + "/", Join(frame.host, entry.name), entry.info, &failed);
  if (entered) return program;
  if (!program) {
    *found = failed;
    return true;
  }
  queued_.push_back(failed);
  return true;
}

bool ProgramWalk::StaysInside(const Frame& frame, const Entry& entry) {
  // A folder of its own has this folder for its parent; a link's parent is
  // that of the folder it leads to, which may still be inside.
  const FileInfo parent = StatOrNothing(fs_, Join(Join(frame.host, entry.name), ".."));
  if (parent.exists && parent.device == frame.device && parent.inode == frame.inode) return true;
  return InsideFolder(fs_, Join(frame.host, entry.name), root_);
}

bool ProgramWalk::LinkLeaves(const Frame& frame, const Entry& entry) {
  std::string at = Join(frame.host, entry.name);
  // As many links as a system follows before it calls the chain a loop.
  for (int hops = 0; hops < 40; ++hops) {
    std::string target;
    // A link that cannot be told is not read: it may lead anywhere.
    if (fs_.LinkTarget(at, &target) != 0) return true;
    if (target.empty()) return false;
    const bool absolute =
        target[0] == '/' || target[0] == '\\' || (target.size() > 1 && target[1] == ':');
    at = absolute ? target : Join(ParentPath(at), target);
    if (!InsideFolder(fs_, ParentPath(at), root_)) return true;
  }
  return true;
}

void ProgramWalk::NoteOutputs(Frame& frame) {
  // A format file beside the program of its stem (FOO.FMT, FOO.PRG) is
  // given an output name of its own, FOO_FMT.PAS, as if named to kestrel.
  std::set<std::string> by_programs;
  for (Entry& e : frame.entries) {
    if (!IsProgramName(e.name)) continue;
    e.out = FileNamesFromArgs({e.name}).out;
    if (!IsFormatName(e.name)) by_programs.insert(AsciiUpper(e.out));
  }
  for (Entry& e : frame.entries) {
    if (!IsFormatName(e.name) || by_programs.count(AsciiUpper(e.out)) == 0) continue;
    const std::size_t dot = e.out.rfind('.');
    e.out = e.out.substr(0, dot) + "_FMT" + e.out.substr(dot);
  }
  std::map<std::string, std::vector<std::string>> programs;
  std::vector<Entry> shared_names;  // added after the loop, which they would move
  for (const Entry& e : frame.entries) {
    if (!IsProgramName(e.name) || !IsDosName(e.name) || NameOutsideCodePage(e.name)) continue;
    if (e.info.exists && !e.info.is_regular && !e.info.is_directory) continue;
    const std::string& out = e.out;
    std::vector<std::string>& names = programs[AsciiUpper(out)];
    if (names.empty()) frame.outputs[AsciiUpper(out)] = e.name;
    names.push_back(e.name);
    if (names.size() == 2) shared_names.push_back(Entry{out, FileInfo{}, out, {}, {}});
  }
  for (Entry& e : shared_names) frame.entries.push_back(std::move(e));
  for (Entry& e : frame.entries) {
    if (e.info.exists || IsProgramName(e.name)) continue;
    auto shared = programs.find(AsciiUpper(e.name));
    if (shared == programs.end() || shared->second.size() < 2) continue;
    for (const std::string& name : shared->second) {
      e.shared += (e.shared.empty() ? "" : " and ") + name;
    }
  }
}

bool ProgramWalk::Next(Found* found) {
  for (;;) {
    if (!queued_.empty()) {
      *found = std::move(queued_.front());
      queued_.erase(queued_.begin());
      return true;
    }
    if (stack_.empty()) return false;
    Frame& top = stack_.back();
    if (top.next == top.entries.size()) {
      stack_.pop_back();
      continue;
    }
    // A copy, with `next` already moved on, because Visit may push a Frame and so move the storage
    // that `top` and its entries live in.
    const Entry entry = top.entries[top.next++];
    *found = Found{};
    if (Visit(top, entry, found)) return true;
  }
}

}  // namespace kestrel::survey
