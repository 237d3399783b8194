// Turns the drawings of a file, in line order, into its screens: a clear
// starts a new, blank screen; a READ (ReadGets) ends the one drawn so far.
// After a READ the display is not cleared, so the next block draws on what
// it shows. A block with nothing drawn and nothing listed is left out. Both
// sides, the program's statements and the Pascal's calls, draw through it.
//
// What is held stays bounded whatever the input: at most kMaxScreens
// screens and kMaxNotes listed lines a screen are kept (the rest counted),
// and drawings that no longer show in any cell are let go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preview/screen.h"

namespace kestrel::screens {

class ScreenBuilder {
 public:
  static constexpr std::size_t kMaxScreens = 1000;
  static constexpr std::size_t kMaxNotes = 1000;
  static constexpr std::size_t kMaxElements = 4 * 80 * 25;
  static_assert(kMaxElements <= INT16_MAX, "a cell's element index holds it");

  // A new blank screen from `line` on, titled (a procedure's name) or not.
  void Clear(int line, std::string title = {});
  // The end of a block: the screen as a READ on `line` shows it.
  void Read(int line);
  // A screen of its own from `line` on, showing what the display shows
  // there and kept even if nothing is drawn on it: where the other side of
  // a comparison starts a screen.
  void Cut(int line);
  void AddNote(int line, std::string_view text, NoteKind kind);

  // Drawing: a new element to draw the cells with, which names its line
  // and what `hover` adds (a field's name and length), and where a drawing
  // fell partly outside the screen, a note.
  int NewElement(int line, std::string hover);
  ScreenPicture& picture() { return current_.picture; }
  void Clipped(bool whole, int line);

  // The screens, the last one ending at `last_line`.
  Screens Finish(int last_line);
  // Screens beyond kMaxScreens, not kept.
  long screens_left_out() const { return screens_left_out_; }

 private:
  void Close(int last_line);
  void ForgetHiddenElements();
  // A note kept whatever the screen holds already.
  void Keep(int line, std::string_view text, NoteKind kind);

  Screen current_;
  long notes_left_out_ = 0;
  Screens done_;
  long screens_left_out_ = 0;
};

}  // namespace kestrel::screens
