// The survey's index page: the totals at the top, then what blocks the
// programs, the lines that move where dBASE looks for files, the calls and
// the format files' programs, then one table row per
// row of the survey, in path order, each program linked to its screens
// page, with a bar of what became of it (translated, by hand, misplaced).
// A click on a column's heading sorts by it. The rows are written out as
// they come, into a part file beside the page, so that the page's size and
// not the number of programs decides nothing of the survey's memory; the
// page is assembled and given its name at the end.
#pragma once

#include <string>

#include "platform/files/file_system.h"
#include "run/whole_file.h"
#include "survey/survey_findings.h"
#include "survey/survey_row.h"
#include "survey/survey_totals.h"

namespace kestrel::survey {

inline constexpr std::string_view kIndexName = "index.html";

class IndexPage {
 public:
  // `folder`: the pages' folder; `title`: the surveyed folder as shown.
  IndexPage(FileSystem& fs, const std::string& folder, std::string title);

  [[nodiscard]] uint16_t Open();
  [[nodiscard]] uint16_t Add(const Row& row);
  [[nodiscard]] uint16_t Finish(const SurveyTotals& totals, const SurveyFindings& findings);

 private:
  FileSystem& fs_;
  std::string title_;
  WholeFile rows_;
  WholeFile page_;
};

// 0 where `path` is free for the index page: no file there, or an index
// page that kestrel-survey wrote (it carries its mark). 5 for any other
// file, which is someone's and is not written over; else the failure of
// looking at it.
uint16_t IndexMayReplace(FileSystem& fs, const std::string& path);

// The table row of one survey row (exposed for tests).
std::string IndexRow(const Row& row);

// `text`'s glyphs with the HTML specials escaped, as the screens pages have
// them.
std::string HtmlText(std::string_view text);

}  // namespace kestrel::survey
