/*
 * Finds the program behind a format file by climbing from the file's folder to the surveyed one.
 * Of makes the climb and keeps what Read finds in each folder, even when that is nothing. The lock
 * is held during a read, so a second worker waits for the result instead of reading the folder
 * again.
 */
#include "survey/format_owners.h"

#include <algorithm>
#include <vector>

#include "dbase/statements.h"
#include "run/command_line.h"
#include "survey/program_rest.h"
#include "survey/program_walk.h"
#include "survey/statement_facts.h"

namespace kestrel::survey {

std::optional<FormatUse> FormatOwners::Of(const std::string& folder, const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  std::string rel = path.substr(0, path.size() - name.size());  // of `host`, ending in "/"
  std::string host = folder;
  // Placed from each folder: a name into another folder is no file of it.
  std::string named = name.substr(0, name.rfind('.'));
  std::lock_guard<std::mutex> lock(mutex_);
  for (bool own = true;; own = false) {
    auto at = folders_.find(host);
    if (at == folders_.end()) at = folders_.emplace(host, Read(host)).first;
    auto owner = at->second.find(FormatPlace("", named));
    // The bare stem counts only in the format file's own folder; higher up the path must match.
    if (owner == at->second.end() && own) owner = at->second.find("//" + ProgramStem(name));
    if (owner != at->second.end()) {
      FormatUse use = owner->second;
      // By now `rel` is the path of the folder being searched, which makes the program's name
      // relative to the surveyed folder.
      if (!own) use.program = rel + use.program;
      return use;
    }
    if (rel.empty()) return std::nullopt;
    // One folder up: the walk joined each folder to its parent with "/".
    rel.pop_back();
    // With rel "a/b/", host "/s/a/b" and named "form", this step leaves rel "a/", host "/s/a" and
    // named "b/form".
    const std::size_t cut = rel.rfind('/');
    const std::string part = rel.substr(cut == std::string::npos ? 0 : cut + 1);
    rel.erase(cut == std::string::npos ? 0 : cut + 1);
    named = part + "/" + named;
    host.erase(host.size() - part.size());
    if (host.size() > 1 && host.back() == '/') host.pop_back();
  }
}

FormatOwners::Owners FormatOwners::Read(const std::string& folder) {
  Owners owners;
  std::vector<std::string> names;
  if (fs_.ListDirectory(folder, &names) != 0) return owners;
  // Owners keeps the first program to name a format, so the sort makes that the first in name
  // order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsProgramName(name) || IsFormatName(name)) continue;
    std::string table;
    ProgramSize size;
    dbase::DbaseStatementReader reader(dbase::DbaseStatementReader::Reading::kEvery);
    const auto take = [&](const std::vector<dbase::DbaseStatement>& statements) {
      for (const dbase::DbaseStatement& s : statements) {
        if (s.kind == dbase::StatementKind::kUse) {
          // A table named only at run time is unknown here, and the one before it is no longer
          // open.
          table = s.named_at_run_time ? std::string() : s.name;
        } else if (s.kind == dbase::StatementKind::kOther) {
          std::string format = FormatNamed(CodeWords(s.text, 4));
          if (!format.empty()) owners.emplace(FormatPlace("", format), FormatUse{name, table});
        }
      }
    };
    (void)ReadEveryLine(
        fs_, folder + "/" + name,
        [&](int64_t number, std::string_view text) {
          take(reader.Line(static_cast<int>(number), text));
        },
        &size);
    take(reader.Finish());
  }
  return owners;
}

}  // namespace kestrel::survey
