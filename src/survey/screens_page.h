// The screens page of one program, as kestrel-screens draws it: the
// program's screens, beside its translation's where the survey wrote one.
#pragma once

#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "preview/side_screens.h"
#include "survey/program_survey.h"

namespace kestrel::survey {

// `files`: the program's own file system; `translation`: the path of its
// translation, or empty; `program`: the program's screens when they were
// drawn as it was translated, else they are read here. Sets row->page, or
// row->problem when the page cannot be written.
void WriteScreensPage(FileSystem& fs, FileSystem& files, const Found& found,
                      const SurveySetup& setup, const std::string& translation,
                      std::optional<screens::SideScreens> program, Row* row);

// The page's path relative to the index: the program's path and ".html".
std::string PageName(const std::string& program_path);

}  // namespace kestrel::survey
