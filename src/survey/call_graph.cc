#include "survey/call_graph.h"

#include "survey/statement_facts.h"

namespace kestrel::survey {

void CallGraph::Add(const Row& row) {
  if (row.kind != FoundKind::kProgram) return;
  programs_.push_back(
      {row.path, ProgramStem(row.path), IsFormatName(row.path), !row.facts.calls.empty()});
  for (const std::string& p : row.facts.procedures) procedures_.insert(p);
  for (const std::string& name : row.facts.calls) {
    OutsideCall& c = called_[name];
    if (c.callers++ == 0) {
      c.name = name;
      c.first = row.path;
    }
  }
  const std::string folder = row.path.substr(0, row.path.rfind('/') + 1);
  for (const std::string& name : row.facts.formats) {
    named_formats_.emplace(FormatPlace(folder, name), row.path);
  }
}

CallRelations CallGraph::Relations() const {
  CallRelations r;
  std::set<std::string> stems;
  for (const Program& p : programs_) {
    if (p.format) {
      auto named = named_formats_.find(FormatPlace("", p.path.substr(0, p.path.rfind('.'))));
      if (named == named_formats_.end()) named = named_formats_.find("//" + p.stem);
      r.formats.push_back({p.path, named == named_formats_.end() ? "" : named->second});
      continue;
    }
    stems.insert(p.stem);
    // A program calling only itself is called by no other.
    const auto c = called_.find(p.stem);
    const bool called =
        c != called_.end() && !(c->second.callers == 1 && c->second.first == p.path);
    if (called) continue;
    (p.calls ? r.entry_points : r.never_called).push_back(p.path);
  }
  for (const auto& [name, call] : called_) {
    if (stems.count(name) == 0 && procedures_.count(name) == 0) r.outside.push_back(call);
  }
  return r;
}

}  // namespace kestrel::survey
