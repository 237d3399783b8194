// The survey of one thing found: a program is run as kestrel would run it
// in its own folder, through the shared run of one file, with its lines,
// tables and line ends watched; its translation and screens page are
// written where the survey was asked to put them.
#pragma once

#include <string>

#include "platform/files/file_system.h"
#include "platform/system/system.h"
#include "preview/side_screens.h"
#include "survey/format_owners.h"
#include "survey/program_walk.h"
#include "survey/survey_row.h"
#include "translate/number_text.h"

namespace kestrel::survey {

struct SurveySetup {
  DecimalSeparator separator = DecimalSeparator::kPoint;
  std::string out;   // absolute path of the translations tree; empty: none
  std::string html;  // absolute path of the pages tree; empty: none
  // Each program surveyed as kestrel --free-form runs it, beside the
  // counts of its run by the fixed columns.
  bool free_form = false;
  // Where a format file's program is found; null: nowhere.
  FormatOwners* formats = nullptr;

  // The translation a program's screens are judged against.
  screens::Translation translation() const {
    return free_form ? screens::Translation::kFreeForm : screens::Translation::kFixedColumns;
  }
};

Row SurveyOne(FileSystem& fs, const Found& found, const SurveySetup& setup, Interrupts& interrupts);

// Makes the folders of `rel` ("A/B/", "/" after each) under `root`; the
// path of the innermost, or the failure number.
uint16_t MakeFolders(FileSystem& fs, const std::string& root, const std::string& rel,
                     std::string* made);

// The folder part of a relative path, "/" ended, or "".
std::string FolderOf(const std::string& path);

}  // namespace kestrel::survey
