#include "survey/survey_totals.h"

namespace kestrel::survey {

void SurveyTotals::Add(const Row& row) {
  if (row.kind != FoundKind::kProgram) {
    ++not_surveyed;
    return;
  }
  ++programs;
  if (row.end.kind == EndKind::kComplete) {
    ++complete;
  } else {
    ++failed;
  }
  lf_ended += row.lf_ended ? 1 : 0;
  clean += RowIsClean(row) ? 1 : 0;
  for (const TableLook& look : row.tables) missing_tables += IsMissingTable(look) ? 1 : 0;
  for (std::size_t k = 0; k < kLineKinds; ++k) lines[k] += row.lines[k];
  if (!row.screens) {
    screens_known = false;
  } else {
    screens.statements += row.screens->statements;
    screens.same_place += row.screens->same_place;
    screens.by_hand += row.screens->by_hand;
    screens.elsewhere += row.screens->elsewhere;
  }
}

int64_t SurveyTotals::all_lines() const {
  int64_t n = 0;
  for (int64_t k : lines) n += k;
  return n;
}

}  // namespace kestrel::survey
