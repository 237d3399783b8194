// Turns the screen calls of a file, line by line, into its screens: ClrScr
// starts a new, blank screen; ReadGets ends the one drawn so far. After a
// ReadGets the display is not cleared, so the next block draws on what it
// shows. A block with nothing drawn and nothing listed is left out.
//
// What is held stays bounded whatever the input: at most kMaxScreens
// screens and kMaxNotes listed lines a screen are kept (the rest counted),
// and drawings that no longer show in any cell are let go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/pascal_calls.h"
#include "preview/screen.h"

namespace kestrel::screens {

// What the caller knows about the line beyond the call itself.
struct CallSource {
  int line = 0;
  std::string_view text;          // the source line, for the hover
  std::string_view frame_source;  // a BOX line whose frame string to draw
  std::string_view failure;       // why the field of a GET could not be found
};

class ScreenBuilder {
 public:
  static constexpr std::size_t kMaxScreens = 1000;
  static constexpr std::size_t kMaxNotes = 1000;
  static constexpr std::size_t kMaxElements = 4 * 80 * 25;

  void Call(const PascalCall& call, const CallSource& source);
  void AddNote(int line, std::string text);
  // The screens, the last one ending at `last_line`.
  std::vector<Screen> Finish(int last_line);
  // Screens beyond kMaxScreens, not kept.
  long screens_left_out() const { return screens_left_out_; }

 private:
  void Close(int last_line);
  void Box(const PascalCall& call, const CallSource& source);
  void At(const PascalCall& call, const CallSource& source);
  void SayGet(const PascalCall& call, const CallSource& source);
  int NewElement(const CallSource& source, std::string hover);
  void Clipped(bool whole, const CallSource& source);
  void ForgetHiddenElements();

  Screen current_;
  long notes_left_out_ = 0;
  std::vector<Screen> done_;
  long screens_left_out_ = 0;
};

}  // namespace kestrel::screens
