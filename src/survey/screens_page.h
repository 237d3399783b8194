// The screens page of one program, as kestrel-screens draws it: the
// program's screens, beside its translation's where the survey wrote one.
#pragma once

#include <string>

#include "platform/files/file_system.h"
#include "preview/side_screens.h"
#include "survey/program_survey.h"

namespace kestrel::survey {

// `files`: the program's own file system; `translation`: the path of its
// translation, or empty; `program`: the program's screens, drawn from the
// lines the survey read. Sets row->page; row->problem where the translation
// cannot be read or a file that is not a page stands at the page's name;
// the row's own failure where the page could not be written.
void WriteScreensPage(FileSystem& fs, FileSystem& files, const Found& found,
                      const SurveySetup& setup, const std::string& translation,
                      screens::SideScreens program, Row* row);

// The page's path relative to the index: the program's path and ".html".
std::string PageName(const std::string& program_path);

}  // namespace kestrel::survey
