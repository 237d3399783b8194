/*
 * Puts a generated page on disk under the name given, by way of a work file. WritePage first
 * checks what the name leads to and what stands at the work file's path, then opens the work file,
 * lets the writer push its bytes through a callback, and commits only when neither an error nor an
 * interrupt came. An early end is returned as a message, which also tells, once writing has begun,
 * what became of the old page.
 */
#include "preview/page_file.h"

#include "platform/files/dos_names.h"
#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"
#include "run/failure_text.h"
#include "run/file_mark.h"
#include "run/whole_file.h"

namespace kestrel::screens {
namespace {

constexpr std::string_view kPagePartSuffix = ".kestrel-screens-part";

bool IsOurPage(FileSystem& fs, const std::string& path) {
  return CarriesMark(fs, path, kPageMark, kMarkWithin);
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
  // Anything there that is not a regular file is refused before its contents are looked at.
  if (there.exists && (!there.is_regular || !IsOurPage(fs, path))) {
    return name +
           " is not a page kestrel-screens wrote; it is left as it is (name another file, "
           "or remove it first)";
  }
  WholeFile page(fs, path, kPagePartSuffix);
  const std::string& part = page.part_path();
  // The work file may be left from a run that was killed; anything else of
  // that name is someone's and stays.
  FileInfo left;
  err = fs.Stat(part, &left);
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  // An empty leftover passes without a mark, for a run stopped before its first bytes leaves just
  // that.
  if (read.WasRead(left) ||
      (left.exists && (!left.is_regular || (left.size > 0 && !IsOurPage(fs, part))))) {
    return "cannot write " + name + ": " + part + " is in the way; it is left as it is";
  }
  // Opened as every output is: never over a table, nor over the work file
  // of another run writing the same page (32).
  err = page.Open(OutputGuard{{}, KeepsAsTable, kHeaderReadSize});
  if (err != 0) return "cannot write " + name + ": " + FailureWords(err);
  bool interrupted = false;
  write([&](std::string_view bytes) {
    // Later pieces are refused too, so a writer that goes on after a false cannot append behind a
    // gap.
    if (err != 0 || interrupted) return false;
    if (interrupts.Arrived()) {
      interrupted = true;
      return false;
    }
    err = page.Append(bytes);
    return err == 0;
  });
  // Asked once more, because Ctrl-C may come after the last piece, when the callback no longer
  // looks.
  if (err == 0 && !interrupted && interrupts.Arrived()) interrupted = true;
  if (err == 0 && !interrupted) err = page.Commit();
  if (err == 0 && !interrupted) return {};
  page.Abandon();
  const std::string kept = there.exists ? name + " is as it was" : "no page is written";
  if (interrupted) return "interrupted: " + kept;
  return "cannot write " + name + ": " + FailureWords(err) + "; " + kept;
}

}  // namespace kestrel::screens
