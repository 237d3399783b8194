/*
 * Gathers drawings and notes in current_ until a block ends, when Close copies it to done_ if it
 * is worth showing. Clear then starts blank, while Read and Cut carry the picture and its elements
 * over. Cells refer to elements by index, so dropping elements means rewriting the cells too.
 * Finish comes last and hands the screens over.
 */
#include "preview/screen_builder.h"

namespace kestrel::screens {

void ScreenBuilder::Close(int last_line) {
  current_.last_line = last_line;
  if (notes_left_out_ > 0) {
    // Goes through Keep because the list is full here: AddNote would just count this note as left
    // out again. A screen can thus hold kMaxNotes + 1, or 1001, notes.
    Keep(last_line, "and " + std::to_string(notes_left_out_) + " more lines to list, left out",
         NoteKind::kLeftOut);
    notes_left_out_ = 0;
  }
  if (!current_.worth_showing()) return;
  if (done_.size() < kMaxScreens) {
    ForgetHiddenElements();
    done_.push_back(current_);
  } else {
    ++screens_left_out_;
  }
}

Screens ScreenBuilder::Finish(int last_line) {
  Close(last_line);
  current_ = Screen{};
  return std::move(done_);
}

void ScreenBuilder::AddNote(int line, std::string_view text, NoteKind kind) {
  if (current_.notes.size() < kMaxNotes) {
    Keep(line, text, kind);
  } else {
    ++notes_left_out_;
  }
}

void ScreenBuilder::Keep(int line, std::string_view text, NoteKind kind) {
  uint8_t lead = 0;
  // There is no break, so where two leads match, the later one wins. The note stores its index in
  // place of the words cut off.
  for (uint8_t k = 1; k < kNoteLeads.size(); ++k) {
    if (text.starts_with(kNoteLeads[k])) lead = k;
  }
  text.remove_prefix(kNoteLeads[lead].size());
  current_.notes.push_back({line, static_cast<uint32_t>(current_.note_texts.size()),
                            static_cast<uint32_t>(text.size()), kind, lead});
  current_.note_texts += text;
}

void ScreenBuilder::ForgetHiddenElements() {
  std::vector<int> renumbered(current_.elements.size(), -1);
  std::vector<Element> kept;
  std::string hovers;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      int16_t& element = current_.picture.At(col, row).element;
      if (element < 0) continue;
      // -1 until the scan first meets the element, then its new index. If the cells name 5, 5, 2
      // in that order, 5 becomes 0 and 2 becomes 1; elements not met are dropped.
      int& now = renumbered[static_cast<std::size_t>(element)];
      if (now < 0) {
        now = static_cast<int>(kept.size());
        Element e = current_.elements[static_cast<std::size_t>(element)];
        const std::string_view hover = current_.Hover(e);
        e.hover_at = static_cast<uint32_t>(hovers.size());
        hovers.append(hover);
        kept.push_back(e);
      }
      element = static_cast<int16_t>(now);
    }
  }
  current_.elements = std::move(kept);
  current_.hovers = std::move(hovers);
}

int ScreenBuilder::NewElement(int line, std::string hover) {
  // At most 2000 elements remain afterwards, one for each cell. Indexes given out earlier may have
  // changed, so draw with each before asking for the next.
  if (current_.elements.size() >= kMaxElements) ForgetHiddenElements();
  current_.elements.push_back(
      {line, static_cast<uint32_t>(current_.hovers.size()), static_cast<uint32_t>(hover.size())});
  current_.hovers += hover;
  current_.draws = true;
  return static_cast<int>(current_.elements.size()) - 1;
}

void ScreenBuilder::Clipped(bool whole, int line) {
  if (!whole) AddNote(line, "clipped: drawn partly outside the screen", NoteKind::kClipped);
}

void ScreenBuilder::Clear(int line, std::string title) {
  if (current_.kept && current_.first_line == line && !current_.draws && current_.notes.empty()) {
    // A cut on this same line: the screen starts blank instead.
    current_.picture = ScreenPicture{};
    current_.elements.clear();
    current_.hovers.clear();
    current_.title = std::move(title);
    return;
  }
  Close(line - 1);
  current_ = Screen{};
  current_.first_line = line;
  current_.title = std::move(title);
}

void ScreenBuilder::Read(int line) {
  // Close copies and leaves current_ whole, so its picture can be carried on below. Read(10) ends
  // a screen at 10 and starts the next at 11.
  Close(line);
  // The display keeps what it shows; only what this block adds counts.
  Screen next = std::move(current_);
  next.first_line = line + 1;
  next.notes.clear();
  next.note_texts.clear();
  notes_left_out_ = 0;
  next.draws = false;
  next.kept = false;
  current_ = std::move(next);
}

void ScreenBuilder::Cut(int line) {
  if (current_.first_line == line) {
    current_.kept = true;
    return;
  }
  Read(line - 1);
  current_.kept = true;
}

}  // namespace kestrel::screens
