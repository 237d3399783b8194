// The sums over every row of a survey, as the summary and the index page
// show them at the top.
#pragma once

#include <array>
#include <cstdint>

#include "survey/survey_row.h"

namespace kestrel::survey {

struct SurveyTotals {
  int64_t programs = 0;
  int64_t complete = 0;
  int64_t failed = 0;
  int64_t not_surveyed = 0;  // rows that are not programs
  int64_t lf_ended = 0;
  int64_t missing_tables = 0;
  int64_t clean = 0;
  int64_t left_for_hand = 0;    // free form: the lines left for hand
  ProgramSize size;             // every program whole
  int64_t unreached = 0;        // lines past the stop of a failed run
  int64_t statements_left = 0;  // statements with a call left as written
  int64_t screens_not_reached = 0;
  screens::ScreenCount screens;  // of the lines the runs reached
  std::array<int64_t, kLineKinds> lines{};

  void Add(const Row& row);
  int64_t all_lines() const;
  bool all_clean() const { return not_surveyed == 0 && clean == programs; }
};

}  // namespace kestrel::survey
