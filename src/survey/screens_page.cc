/*
 * Turns one program's screens into its HTML page: the translation's screens are read, the folders
 * made and the file at the page's name checked, and only then are the screens paired and written.
 * A step that fails puts its reason in the row and ends the work, so row->page is set only once
 * Commit has succeeded.
 */
#include "survey/screens_page.h"

#include <utility>

#include "platform/failure_numbers.h"
#include "preview/html_form.h"
#include "preview/page_file.h"
#include "preview/preview.h"
#include "run/failure_text.h"
#include "run/file_mark.h"
#include "run/whole_file.h"

namespace kestrel::survey {

// The extension stays in the name, so MENU.PRG and MENU.FMT of one folder get pages of their own:
// MENU.PRG.html and MENU.FMT.html.
std::string PageName(const std::string& program_path) { return program_path + ".html"; }

void WriteScreensPage(FileSystem& fs, FileSystem& files, const Found& found,
                      const SurveySetup& setup, const std::string& translation,
                      screens::SideScreens program, Row* row) {
  screens::Preview preview;
  uint16_t err = 0;
  preview.program = std::move(program);
  if (!translation.empty()) {
    preview.pascal.emplace();
    err = screens::ReadPascalScreens(files, translation, screens::ScreenStarts(preview.program),
                                     &*preview.pascal);
    preview.pascal->name = found.out_name;
  }
  if (err != 0) {
    row->problem = "screens page not written: " + FailureWords(err);
    return;
  }
  const std::string path = setup.html + "/" + PageName(found.path);
  std::string folder;
  if ((err = MakeFolders(fs, setup.html, FolderOf(found.path), &folder)) != 0) {
    row->OwnFailure(err, setup.html + "/" + FolderOf(found.path));
    return;
  }
  const Replaceable rule{screens::kPageMark, screens::kMarkWithin};
  // A file that is not a page is kept, and the row says so; any other
  // failure is the survey's own.
  if ((err = MayReplace(fs, path, rule)) != 0) {
    if (err == kAccessDenied) {
      row->problem = "screens page not written: " + FailureWords(err);
    } else {
      row->OwnFailure(err, path);
    }
    return;
  }
  screens::PairScreens(preview);
  WholeFile page(fs, path);
  err = page.Open(OutputGuard{}, rule);
  // The page a screen at a time, as the preview gives it.
  if (err == 0) {
    // A failed Append leaves through err, which a further Append would overwrite; the false asks
    // HtmlForm to stop, and Commit is then skipped.
    screens::HtmlForm(preview, [&](std::string_view piece) {
      err = page.Append(piece);
      return err == 0;
    });
  }
  if (err == 0) err = page.Commit();
  if (err != 0) {
    row->OwnFailure(err, path);
    return;
  }
  row->page = PageName(found.path);
}

}  // namespace kestrel::survey
