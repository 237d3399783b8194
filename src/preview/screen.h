// A screen as the preview shows it: the block of source lines from a clear
// of the screen or a PROCEDURE (or the start) to a READ (or the end), its
// picture, what drew each cell, and what is listed under it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "preview/screen_picture.h"

namespace kestrel::screens {

// One drawing: a frame, a text or a field, with the source line it came
// from. The page's hover names the line and adds the screen's Hover of it
// (a field's name, type and length); the line's text is not copied, so
// that what is kept does not grow with the lines. The hovers of a screen
// are held in one string, most drawings having none.
struct Element {
  int line = 0;
  uint32_t hover_at = 0;
  uint32_t hover_size = 0;
};

// What a line listed under a screen tells.
enum class NoteKind : uint8_t {
  kByHand,         // a statement the translation leaves to finish by hand
  kElsewhere,      // the translation places it elsewhere
  kOtherwise,      // the translation draws or clears otherwise
  kFillDropped,    // a frame's fill that the Pascal Box does not carry
  kNotPlaced,      // a position that is no literal: not drawn
  kClipped,        // drawn partly outside the screen
  kTableFailure,   // a field whose table failed
  kNotUnderstood,  // a call the Pascal reader cannot read
  kToFinish,       // a Pascal line that is not valid Pascal yet
  kLeftOut,        // more lines than are kept
  kNotRead,        // a statement dBASE refuses: not drawn
  kPrinted,        // a statement sent to the printer: not drawn on the screen
  kApproximate,    // clauses of a later dialect, skipped in the drawing
};

// Whether a note alone makes the run's outcome "problems": one that tells
// of a difference, a table that failed, or what could not be read or kept.
// Work by hand is what the preview is for; a drawing cut at the screen's
// edge or a place only the run knows is the same on both sides, and where
// it is not, its cells differ. Nor is what the program prints, or what of
// a later dialect it draws, a problem of the run.
inline bool IsProblem(NoteKind kind) {
  switch (kind) {
    case NoteKind::kByHand:
    case NoteKind::kNotPlaced:
    case NoteKind::kClipped:
    case NoteKind::kPrinted:
    case NoteKind::kApproximate:
      return false;
    default:
      return true;
  }
}

// Whether a note is the census's word on how kestrel's own translation
// draws a statement, where it draws it otherwise than dBASE.
inline bool IsTranslationVerdict(NoteKind kind) {
  return kind == NoteKind::kElsewhere || kind == NoteKind::kOtherwise ||
         kind == NoteKind::kFillDropped;
}

// Whether a program's note judges kestrel's own translation of its line,
// and so tells nothing of a Pascal that is not that translation.
inline bool JudgesTranslation(NoteKind kind) {
  return IsTranslationVerdict(kind) || kind == NoteKind::kByHand;
}

// The words a note may open with, kept once and not in each note: the
// notes of a program left by hand nearly all open alike.
inline constexpr std::array<std::string_view, 3> kNoteLeads = {
    "", "by hand: ", "clipped: drawn partly outside the screen"};

// A line listed under a screen, with the line it is about. The notes of a
// screen keep their texts in one string, as the hovers do, each after its
// lead: a screen may list a note for each of its lines, and a string each
// was most of what a run kept.
struct Note {
  int line = 0;
  uint32_t text_at = 0;
  uint32_t text_size = 0;
  NoteKind kind = NoteKind::kByHand;
  uint8_t lead = 0;  // in kNoteLeads
};

struct Screen {
  std::string title;  // the PROCEDURE or FUNCTION it starts, if it does
  int first_line = 1;
  int last_line = 0;
  ScreenPicture picture;
  std::vector<Element> elements;
  std::string hovers;  // code page 437 bytes, each element's at its place
  std::vector<Note> notes;
  std::string note_texts;  // code page 437 bytes, each note's at its place
  bool draws = false;      // something of this block is drawn
  bool kept = false;       // shown even when nothing is drawn: a screen to pair

  bool worth_showing() const { return draws || kept || !notes.empty(); }
  std::string_view Hover(const Element& e) const {
    return std::string_view(hovers).substr(e.hover_at, e.hover_size);
  }
  std::string Text(const Note& n) const { return std::string(kNoteLeads[n.lead]).append(Rest(n)); }
  bool TextIs(const Note& n, std::string_view text) const {
    const std::string_view lead = kNoteLeads[n.lead];
    return text.starts_with(lead) && text.substr(lead.size()) == Rest(n);
  }

 private:
  std::string_view Rest(const Note& n) const {
    return std::string_view(note_texts).substr(n.text_at, n.text_size);
  }
};

// A file's screens, in line order. Each stays where it is made: a screen
// holds its picture, and a list that moved them as it grew would hold
// most of them twice for a while.
using Screens = std::deque<Screen>;

}  // namespace kestrel::screens
