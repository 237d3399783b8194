// What the survey finds across its programs once every row is in: what
// blocks them, the lines that move where dBASE looks for files, and how
// they call one another.
#pragma once

#include <vector>

#include "survey/call_graph.h"
#include "survey/survey_blockers.h"

namespace kestrel::survey {

struct SurveyFindings {
  std::vector<Blocker> blockers;
  std::vector<FlaggedLine> path_lines;
  CallRelations calls;
};

}  // namespace kestrel::survey
