/*
 * Groups the rows of a survey by what stopped them. Add takes one row at a time, reduces it to a
 * single cause and counts it in by_key_; Finish then looks for missing tables elsewhere in the
 * tree and fills sorted_, so blockers() is empty until Finish has run. Rows must be added in path
 * order for `first` to name the first program of that order.
 */
#include "survey/survey_blockers.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/failure_numbers.h"
#include "run/failure_text.h"

namespace kestrel::survey {
namespace {

constexpr std::size_t kElsewhereShown = 5;

// A table's name as DOS compares it: its last part, upper case, ".DBF" for
// no extension.
std::string TableKey(std::string_view name) {
  // Both OLD/orders.dbf and ORDERS give ORDERS.DBF, so a table named without its extension meets
  // its file.
  const std::size_t cut = name.find_last_of("/\\:");
  std::string base = AsciiUpper(cut == std::string_view::npos ? name : name.substr(cut + 1));
  if (base.find('.') == std::string::npos) base += ".DBF";
  return base;
}

Blocker BlockerOf(const Row& row) {
  Blocker b;
  b.failure = row.end.number;
  // The first table that failed decides alone; later ones are not looked at. When none of the
  // cases fits, the cause stays kFailure with the table's name.
  for (const TableLook& t : row.tables) {
    if (t.failure == 0) continue;
    b.table = t.name;
    if (t.not_use_line) {
      b.cause = BlockerCause::kNotUseLine;
    } else if (t.at_run_time) {
      b.cause = BlockerCause::kRunTimeName;
    } else if (IsMissingTable(t)) {
      b.cause = BlockerCause::kMissingTable;
    } else if (!t.kind.empty()) {
      b.cause = BlockerCause::kTableKind;
      // The kind takes the name's place, so all tables of one kind make one blocker.
      b.table = t.kind;
    } else if (t.read_only) {
      b.cause = BlockerCause::kReadOnlyTable;
    }
    return b;
  }
  if (row.end.number == kNoDatabase) {
    b.cause =
        IsFormatName(row.path) ? BlockerCause::kFormatNeedsProgram : BlockerCause::kGetWithoutTable;
  }
  return b;
}

}  // namespace

std::string_view CauseName(BlockerCause cause) {
  switch (cause) {
    case BlockerCause::kMissingTable:
      return "missing table";
    case BlockerCause::kRunTimeName:
      return "table named only at run time";
    case BlockerCause::kNotUseLine:
      return "not a USE line";
    case BlockerCause::kTableKind:
      return "table of another kind";
    case BlockerCause::kReadOnlyTable:
      return "read-only table (kestrel opens tables for writing)";
    case BlockerCause::kGetWithoutTable:
      return "GET of a memory variable with no table open";
    case BlockerCause::kFormatNeedsProgram:
      return "format file that needs its program";
    case BlockerCause::kFailure:
      return "failure";
  }
  return "";
}

std::string BlockerText(const Blocker& b) {
  std::string out(CauseName(b.cause));
  if (b.cause == BlockerCause::kFailure) {
    out = FailureWords(b.failure) + (b.table.empty() ? "" : ", table " + b.table);
  } else if (!b.table.empty()) {
    out += " " + b.table;
  }
  out += ": " + std::to_string(b.programs) + (b.programs == 1 ? " program" : " programs") +
         " (first " + b.first + ")";
  for (std::size_t i = 0; i < b.elsewhere.size(); ++i) {
    out += (i == 0 ? "; a table of that name: " : ", ") + b.elsewhere[i];
  }
  return out;
}

void BlockerTally::Add(const Row& row) {
  if (row.kind != FoundKind::kProgram) return;
  for (const PathLine& line : row.facts.path_lines) path_lines_.push_back({row.path, line});
  // Path lines are taken before this test, so programs that completed give theirs too.
  if (row.end.kind != EndKind::kReport && row.end.kind != EndKind::kRuntimeError) return;
  Blocker b = BlockerOf(row);
  // Tables of one name are one blocker whatever case the programs write.
  const std::string key_table = b.cause == BlockerCause::kTableKind ? b.table : AsciiUpper(b.table);
  // Only kFailure is split by number: a table missing with file not found in one program and path
  // not found in another stays one blocker.
  const uint16_t key_failure = b.cause == BlockerCause::kFailure ? b.failure : 0;
  Blocker& kept = by_key_[Key{static_cast<int>(b.cause), key_table, key_failure}];
  // A count of zero means that the key was only now made by operator[].
  if (kept.programs == 0) {
    kept = std::move(b);
    kept.first = row.path;
  }
  ++kept.programs;
}

void BlockerTally::Finish(const std::vector<std::string>& tables) {
  sorted_.clear();
  for (auto& [key, b] : by_key_) {
    if (b.cause == BlockerCause::kMissingTable) {
      const std::string want = TableKey(b.table);
      for (const std::string& path : tables) {
        if (b.elsewhere.size() == kElsewhereShown) break;
        if (TableKey(path) == want) b.elsewhere.push_back(path);
      }
    }
    sorted_.push_back(b);
  }
  // Blockers with equal counts keep the map's order: cause, then table, then failure number.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const Blocker& a, const Blocker& b) { return a.programs > b.programs; });
}

}  // namespace kestrel::survey
