/*
 * Collects the calls of every surveyed program and sorts the programs by who calls them. Add only
 * records names, since a call may come in before the program it names; Relations resolves them
 * once all rows are in. It has Cycles group programs that reach one another, then looks at calls
 * between groups. The first caller or namer kept is the first added, so rows must come in path
 * order.
 */
#include "survey/call_graph.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "survey/statement_facts.h"

namespace kestrel::survey {

void CallGraph::Add(const Row& row) {
  if (row.kind != FoundKind::kProgram) return;
  programs_.push_back({row.path, ProgramStem(row.path), IsFormatName(row.path), row.facts.calls,
                       row.facts.procedures});
  for (const std::string& p : row.facts.procedures) procedures_.insert(p);
  for (const std::string& name : row.facts.calls) {
    OutsideCall& c = called_[name];
    // Zero only for the first caller, so name and first are set once while the count goes on
    // rising.
    if (c.callers++ == 0) {
      c.name = name;
      c.first = row.path;
    }
  }
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0: "a.prg" has the folder "",
  // "sub/a.prg" has "sub/".
  const std::string folder = row.path.substr(0, row.path.rfind('/') + 1);
  for (const std::string& name : row.facts.formats) {
    named_formats_.emplace(FormatPlace(folder, name), row.path);
  }
}

void CallGraph::Cycles(std::vector<std::size_t>* cycle_of, std::vector<bool>* called) const {
  const std::size_t n = programs_.size();
  // A DO name runs a program of that stem, or the one holding a procedure
  // of that name.
  std::map<std::string, std::vector<std::size_t>> by_name;
  for (std::size_t i = 0; i < n; ++i) {
    // DO never resolves to a format file, but the calls a format file makes still count below.
    if (programs_[i].format) continue;
    by_name[programs_[i].stem].push_back(i);
    for (const std::string& p : programs_[i].procedures) by_name[p].push_back(i);
  }
  std::vector<std::vector<std::size_t>> callees(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (const std::string& name : programs_[i].calls) {
      const auto at = by_name.find(name);
      if (at == by_name.end()) continue;
      callees[i].insert(callees[i].end(), at->second.begin(), at->second.end());
    }
  }
  // Tarjan's strongly connected components, without recursion: a chain of
  // 20,000 calls takes no more stack than one.
  constexpr std::size_t kUnseen = SIZE_MAX;
  std::vector<std::size_t> index(n, kUnseen), low(n, 0), stack;
  std::vector<bool> on_stack(n, false);
  std::vector<std::pair<std::size_t, std::size_t>> walk;  // program, its next callee
  cycle_of->assign(n, kUnseen);
  std::size_t next_index = 0, cycles = 0;
  for (std::size_t root = 0; root < n; ++root) {
    if (index[root] != kUnseen) continue;
    walk.push_back({root, 0});
    while (!walk.empty()) {
      const std::size_t v = walk.back().first;
      std::size_t& at = walk.back().second;
      if (at == 0 && index[v] == kUnseen) {
        index[v] = low[v] = next_index++;
        stack.push_back(v);
        on_stack[v] = true;
      }
      if (at < callees[v].size()) {
        // Advanced before the push_back, which may move the elements of `walk` and leave `at`
        // dangling; the continue keeps it from being used again.
        const std::size_t w = callees[v][at++];
        if (index[w] == kUnseen) {
          walk.push_back({w, 0});
        } else if (on_stack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      walk.pop_back();
      // What a recursive call would do on return: the caller takes over the lowest index its
      // callee reached.
      if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[v]);
      // Only the first program reached of a cycle keeps low equal to index. With A and B calling
      // each other, A has index 0 and B 1; B's low falls to 0, so B waits on the stack until A
      // takes both off as one cycle.
      if (low[v] != index[v]) continue;
      std::size_t w = kUnseen;
      while (w != v) {
        w = stack.back();
        stack.pop_back();
        on_stack[w] = false;
        (*cycle_of)[w] = cycles;
      }
      ++cycles;
    }
  }
  called->assign(cycles, false);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t w : callees[i]) {
      if ((*cycle_of)[w] != (*cycle_of)[i]) (*called)[(*cycle_of)[w]] = true;
    }
  }
}

CallRelations CallGraph::Relations() const {
  CallRelations r;
  std::vector<std::size_t> cycle_of;
  std::vector<bool> cycle_called;
  Cycles(&cycle_of, &cycle_called);
  std::set<std::string> stems;
  for (std::size_t i = 0; i < programs_.size(); ++i) {
    const Program& p = programs_[i];
    if (p.format) {
      auto named = named_formats_.find(FormatPlace("", p.path.substr(0, p.path.rfind('.'))));
      // Failing the exact place, the entry under "//" and the bare stem is tried.
      if (named == named_formats_.end()) named = named_formats_.find("//" + p.stem);
      r.formats.push_back({p.path, named == named_formats_.end() ? "" : named->second});
      continue;
    }
    stems.insert(p.stem);
    // Calls from within its own cycle (itself, a menu it calls that calls
    // it back) do not make a program called.
    if (cycle_called[cycle_of[i]]) continue;
    (p.calls.empty() ? r.never_called : r.entry_points).push_back(p.path);
  }
  for (const auto& [name, call] : called_) {
    // A name is outside only when neither a program's stem nor a procedure answers to it.
    if (stems.count(name) == 0 && procedures_.count(name) == 0) r.outside.push_back(call);
  }
  return r;
}

}  // namespace kestrel::survey
