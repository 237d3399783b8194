#include "survey/format_owners.h"

#include <algorithm>
#include <vector>

#include "dbase/source_line.h"
#include "dbase/statements.h"
#include "dbase/text_scan.h"
#include "platform/ascii_case.h"
#include "run/command_line.h"
#include "survey/program_rest.h"
#include "survey/program_walk.h"

namespace kestrel::survey {
namespace {

std::string Stem(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  return AsciiUpper(name.substr(0, name.find('.')));
}

// The name SET FORMAT TO gives, or none for another statement.
std::optional<std::string> FormatNamed(std::string_view code) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; words.size() < 4;) {
    while (at < code.size() && (code[at] == ' ' || code[at] == '\t')) ++at;
    if (at == code.size()) break;
    std::size_t end = at;
    while (end < code.size() && code[end] != ' ' && code[end] != '\t') ++end;
    words.push_back(code.substr(at, end - at));
    at = end;
  }
  if (words.size() < 4 || !dbase::IsKeyword(words[0], "SET") ||
      !dbase::IsKeyword(words[1], "FORMAT") || !dbase::IsKeyword(words[2], "TO")) {
    return std::nullopt;
  }
  return Stem(words[3]);
}

}  // namespace

std::optional<FormatUse> FormatOwners::Of(const std::string& folder, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = folders_.find(folder);
  if (at == folders_.end()) at = folders_.emplace(folder, Read(folder)).first;
  const auto owner = at->second.find(Stem(name));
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
          if (std::optional<std::string> format = FormatNamed(code)) {
            owners.emplace(*format, FormatUse{name, table});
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
