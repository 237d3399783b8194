// A screen as the preview shows it: the block of source lines from a CLEAR
// (or the start) to a READ (or the end), its picture, what drew each cell,
// and what is listed under it.
#pragma once

#include <string>
#include <vector>

#include "preview/screen_picture.h"

namespace kestrel::screens {

// One drawing: a frame, a text or a field, with the source line it came
// from. `hover` says what the page shows when the pointer rests on it.
struct Element {
  int line = 0;
  std::string hover;  // code page 437 bytes
};

// A line listed under a screen: work left to do by hand, a field whose
// table failed, a drawing that fell partly outside the screen.
struct Note {
  int line = 0;
  std::string text;  // code page 437 bytes
};

struct Screen {
  int first_line = 1;
  int last_line = 0;
  ScreenPicture picture;
  std::vector<Element> elements;
  std::vector<Note> notes;
  bool draws = false;  // something of this block is drawn

  bool worth_showing() const { return draws || !notes.empty(); }
};

}  // namespace kestrel::screens
