#include "survey/format_owners.h"

#include <algorithm>
#include <vector>

#include "dbase/statements.h"
#include "run/command_line.h"
#include "survey/program_rest.h"
#include "survey/program_walk.h"
#include "survey/statement_facts.h"

namespace kestrel::survey {

std::optional<FormatUse> FormatOwners::Of(const std::string& folder, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = folders_.find(folder);
  if (at == folders_.end()) at = folders_.emplace(folder, Read(folder)).first;
  // Placed from the folder itself: a name into another folder is no file of it.
  auto owner = at->second.find(FormatPlace("", name.substr(0, name.rfind('.'))));
  if (owner == at->second.end()) owner = at->second.find("//" + ProgramStem(name));
  if (owner == at->second.end()) return std::nullopt;
  return owner->second;
}

FormatOwners::Owners FormatOwners::Read(const std::string& folder) {
  Owners owners;
  std::vector<std::string> names;
  if (fs_.ListDirectory(folder, &names) != 0) return owners;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsProgramName(name) || IsFormatName(name)) continue;
    std::string table;
    ProgramSize size;
    dbase::DbaseStatementReader reader(dbase::DbaseStatementReader::Reading::kEvery);
    const auto take = [&](const std::vector<dbase::DbaseStatement>& statements) {
      for (const dbase::DbaseStatement& s : statements) {
        if (s.kind == dbase::StatementKind::kUse) {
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
