// The programs under a folder, found one at a time in path order: every
// .PRG and .FMT file (any case) of the folder and its folders, and each
// thing met on the way that keeps a part of the tree from being looked at.
// Only the listings of the folders on the way down are held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "survey/folder_listing.h"

namespace kestrel::survey {

enum class FoundKind {
  kProgram,
  kUnreadableFolder,  // its entries could not be listed
  kFolderLoop,        // a link back to a folder above it: not entered again
  kLeavesFolder,      // a link to a folder outside the surveyed one: not followed
  kFileLeavesFolder,  // a program that is a link to a file outside the surveyed one: not read
  kUnfollowable,      // neither file nor folder can be had (a broken link, a link loop)
  // a name the system's calls take for another (on Windows one ending in
  // a period or a blank): what it names cannot be had
  kNotWindowsName,
  kNotDosName,  // a program whose name cannot be given on kestrel's command line
  // a program whose name code page 437 cannot spell (on Windows): no call
  // can be given it
  kNotCodePageName,
  kNotCodePageFolder,  // a folder of such a name: not entered
  kNotRegular,         // a program that is a pipe or a device: reading it could wait for ever
  kSharedOutput,       // the output name of two programs of one folder
};

struct Found {
  FoundKind kind = FoundKind::kProgram;
  std::string path;      // relative to the surveyed folder, "/" between folders
  std::string folder;    // the folder it stands in, as a path to open
  std::string name;      // its name in that folder
  std::string out_name;  // kProgram: the output name kestrel gives it
  // kProgram: another program of the folder, earlier in path order, already
  // has this output name; kSharedOutput: the programs that share it.
  std::string output_taken_by;
  uint16_t listing_failure = 0;  // kUnreadableFolder: why it could not be listed
  // kProgram: the names of its folder, as the walk listed them.
  std::shared_ptr<const FolderListing> listing;
};

// Whether a name ends in ".FMT", in any case: a format file's.
bool IsFormatName(std::string_view name);

class ProgramWalk {
 public:
  // `root`: the surveyed folder as a path to open.
  ProgramWalk(FileSystem& fs, std::string root);

  // The next thing found, in path order; false when all was seen.
  bool Next(Found* found);
  // The tables (.DBF, any case) of the folders entered so far, by their
  // paths relative to the surveyed folder.
  const std::vector<std::string>& tables() const { return tables_; }

 private:
  struct Entry {
    std::string name;
    FileInfo info;
    std::string key;     // the name as it sorts among the full paths
    std::string shared;  // an output name two programs share: who they are
    std::string out;     // a program: the output name the survey gives it
  };
  struct Frame {
    std::string rel;   // "" for the root, else ending in "/"
    std::string host;  // path to open
    std::vector<Entry> entries;
    std::size_t next = 0;
    // Output name (upper case, as DOS compares) -> the first program, in
    // path order, that kestrel gives it.
    std::map<std::string, std::string> outputs;
    uint64_t device = 0, inode = 0;
    std::shared_ptr<const FolderListing> listing;
  };
  bool Enter(std::string rel, std::string host, const FileInfo& info, Found* failed);
  // Whether the folder `entry` of `frame` is one of its own, not a link
  // that leads out of the surveyed folder.
  bool StaysInside(const Frame& frame, const Entry& entry);
  // Whether the program `entry` is a link, or a chain of links, that ends
  // outside the surveyed folder.
  bool LinkLeaves(const Frame& frame, const Entry& entry);
  bool Visit(Frame& frame, const Entry& entry, Found* found);
  // The output names of the folder's programs: the first program of each,
  // and an entry of its own for each name that two programs share.
  static void NoteOutputs(Frame& frame);

  FileSystem& fs_;
  std::string root_;
  std::vector<Frame> stack_;
  std::vector<Found> queued_;  // found together with the last, reported after it
  std::vector<std::string> tables_;
};

}  // namespace kestrel::survey
