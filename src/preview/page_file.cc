/*
 * Writes the page to a work file beside its target and renames it into place only when each step
 * before that has succeeded. WritePage first checks that neither the target nor a leftover work
 * file is something the run reads or someone else's data, and only then opens anything for
 * writing. The flags err and interrupted are shared with the callback given to the writer, and
 * after the close they decide between renaming and removing.
 */
#include "preview/page_file.h"

#include "platform/files/dos_names.h"
#include "platform/table/dbf_header.h"
#include "run/failure_text.h"

namespace kestrel::screens {
namespace {

// Whether the file at `path` begins like a page of kestrel-screens.
bool IsOurPage(FileSystem& fs, const std::string& path) {
  FileHandle handle = -1;
  if (fs.OpenRead(path, &handle) != 0) return false;
  std::string head(kMarkWithin, '\0');
  std::size_t have = 0, got = 0;
  // A read may bring fewer bytes than asked, so this goes on until the buffer is full, the file
  // ends or a read fails; what came before that is still searched.
  while (have < head.size() && fs.Read(handle, head.data() + have, head.size() - have, &got) == 0 &&
         got > 0)
    have += got;
  (void)fs.Close(handle);
  head.resize(have);
  return head.find(kPageMark) != std::string::npos;
}

}  // namespace

std::string WritePage(FileSystem& fs, const WatchedFiles& read, Interrupts& interrupts,
                      const std::string& name, const PageWriter& write) {
  std::string path;
  uint16_t err = ResolveDosName(fs, name, &path);
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  FileInfo there;
  err = fs.Stat(path, &there);
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  if (read.WasRead(there)) {
    return "the page would be written over " + name +
           ", which this run reads; name another file (" + name + " is left as it is)";
  }
  if (there.exists && (!there.is_regular || !IsOurPage(fs, path))) {
    return name +
           " is not a page kestrel-screens wrote; it is left as it is (name another file, "
           "or remove it first)";
  }
  const std::string part = path + ".kestrel-screens-part";
  // The work file may be left from a run that was killed; anything else of
  // that name is someone's and stays.
  FileInfo left;
  err = fs.Stat(part, &left);
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  // Unlike the target, an empty work file may be replaced: a run killed before its first write
  // leaves one without the mark.
  if (read.WasRead(left) ||
      (left.exists && (!left.is_regular || (left.size > 0 && !IsOurPage(fs, part))))) {
    return "cannot write " + name + ": " + part + " is in the way; it is left as it is";
  }
  // Opened as every output is: never over a table, nor over the work file
  // of another run writing the same page (32).
  OpenedOutput opened;
  err = fs.OpenOutput(part, OutputGuard{{}, IsDbaseTable, kHeaderReadSize}, &opened);
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  const FileHandle handle = opened.handle;
  bool interrupted = false;
  write([&](std::string_view bytes) {
    // After a failure further pieces are refused unwritten, so err keeps the first cause.
    if (err != 0 || interrupted) return false;
    if (interrupts.Arrived()) {
      interrupted = true;
      return false;
    }
    std::size_t written = 0;
    err = fs.Write(handle, bytes.data(), bytes.size(), &written);
    return err == 0;
  });
  // Closed on every outcome, but its error counts only when nothing failed earlier.
  const uint16_t closed = fs.Close(handle);
  if (err == 0 && !interrupted) err = closed;
  // A last look before the rename, so that an interrupt after the final piece still keeps the old
  // page.
  if (err == 0 && !interrupted && interrupts.Arrived()) interrupted = true;
  if (err == 0 && !interrupted) err = fs.Rename(part, path);
  if (err == 0 && !interrupted) return {};
  (void)fs.Remove(part);
  const std::string kept = there.exists ? name + " is as it was" : "no page is written";
  if (interrupted) return "interrupted: " + kept;
  return "cannot write " + name + ": " + FailureWords(err) + "; " + kept;
}

}  // namespace kestrel::screens
