/*
 * Folds survey rows one at a time into running sums that only grow, so a row added twice counts
 * twice.
 */
#include "survey/survey_totals.h"

namespace kestrel::survey {

void SurveyTotals::Add(const Row& row) {
  // Such a row touches no other sum, which keeps complete + failed equal to programs and clean at
  // most programs, as all_clean() compares them.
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
  if (row.free_form) left_for_hand += row.free_form->for_hand;
  size.lines += row.size.lines;
  size.bytes += row.size.bytes;
  unreached += row.unreached;
  statements_left += StatementsLeft(row);
  screens_not_reached += row.facts.screens_not_reached;
  // Counts looks, not distinct names: a table missing in two programs adds 2.
  for (const TableLook& look : row.tables) missing_tables += IsMissingTable(look) ? 1 : 0;
  for (std::size_t k = 0; k < kLineKinds; ++k) lines[k] += row.lines[k];
  // Summed field by field, so a count new to ScreenCount stays 0 here until it gets its own line;
  // a row without screens adds nothing.
  if (const std::optional<screens::ScreenCount>& c = row.screens) {
    screens.statements += c->statements;
    screens.same_place += c->same_place;
    screens.drawn_otherwise += c->drawn_otherwise;
    screens.fill_dropped += c->fill_dropped;
    screens.elsewhere += c->elsewhere;
    screens.by_hand += c->by_hand;
    screens.not_placed += c->not_placed;
    screens.unasked_calls += c->unasked_calls;
    screens.clears_by_hand += c->clears_by_hand;
  }
}

// Derived from `lines` at each call, so no stored sum has to be kept in step.
int64_t SurveyTotals::all_lines() const { return AllLines(lines); }

}  // namespace kestrel::survey
