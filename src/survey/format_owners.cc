#include "survey/format_owners.h"

#include <algorithm>
#include <vector>

#include "dbase/source_line.h"
#include "dbase/statements.h"
#include "dbase/text_scan.h"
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
    (void)ReadEveryLine(
        fs_, folder + "/" + name,
        [&](int64_t, std::string_view text) {
          const std::string_view code = dbase::SplitLine(text, false).code;
          if (code.empty()) return;
          if (std::string format = FormatNamed(CodeWords(code, 4)); !format.empty()) {
            owners.emplace(FormatPlace("", format), FormatUse{name, table});
            return;
          }
          if (!dbase::IsKeyword(dbase::LeadingName(code), "USE")) return;
          const std::optional<dbase::DbaseStatement> s = dbase::ReadAnyStatement(code);
          if (s && s->kind == dbase::StatementKind::kUse)
            table = s->named_at_run_time ? std::string() : s->name;
        },
        &size);
  }
  return owners;
}

}  // namespace kestrel::survey
