#include "preview/screen_builder.h"

#include <algorithm>

#include "preview/frame_styles.h"

namespace kestrel::screens {
namespace {

std::string_view Arg(const PascalCall& call, std::size_t i) {
  return i < call.args.size() ? std::string_view(call.args[i]) : std::string_view();
}

}  // namespace

void ScreenBuilder::Close(int last_line) {
  current_.last_line = last_line;
  if (notes_left_out_ > 0) {
    current_.notes.push_back(
        {last_line, "and " + std::to_string(notes_left_out_) + " more lines to list, left out"});
    notes_left_out_ = 0;
  }
  if (!current_.worth_showing()) return;
  if (done_.size() < kMaxScreens) {
    done_.push_back(current_);
  } else {
    ++screens_left_out_;
  }
}

std::vector<Screen> ScreenBuilder::Finish(int last_line) {
  Close(last_line);
  current_ = Screen{};
  return std::move(done_);
}

void ScreenBuilder::AddNote(int line, std::string text) {
  if (current_.notes.size() < kMaxNotes) {
    current_.notes.push_back({line, std::move(text)});
  } else {
    ++notes_left_out_;
  }
}

void ScreenBuilder::ForgetHiddenElements() {
  std::vector<int> renumbered(current_.elements.size(), -1);
  std::vector<Element> kept;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    for (int col = 1; col <= ScreenPicture::kCols; ++col) {
      int& element = current_.picture.At(col, row).element;
      if (element < 0) continue;
      int& now = renumbered[static_cast<std::size_t>(element)];
      if (now < 0) {
        now = static_cast<int>(kept.size());
        kept.push_back(std::move(current_.elements[static_cast<std::size_t>(element)]));
      }
      element = now;
    }
  }
  current_.elements = std::move(kept);
}

int ScreenBuilder::NewElement(const CallSource& source, std::string hover) {
  if (current_.elements.size() >= kMaxElements) ForgetHiddenElements();
  current_.elements.push_back({source.line, std::move(hover)});
  current_.draws = true;
  return static_cast<int>(current_.elements.size()) - 1;
}

void ScreenBuilder::Clipped(bool whole, const CallSource& source) {
  if (!whole) AddNote(source.line, "clipped: drawn partly outside the screen");
}

void ScreenBuilder::Call(const PascalCall& call, const CallSource& source) {
  switch (call.kind) {
    case CallKind::kClrScr:
      Close(source.line - 1);
      current_ = Screen{};
      current_.first_line = source.line;
      break;
    case CallKind::kReadGets: {
      Close(source.line);
      // The display keeps what it shows; only what this block adds counts.
      Screen next = std::move(current_);
      next.first_line = source.line + 1;
      next.notes.clear();
      notes_left_out_ = 0;
      next.draws = false;
      current_ = std::move(next);
      break;
    }
    case CallKind::kBox:
      Box(call, source);
      break;
    case CallKind::kAt:
      At(call, source);
      break;
    case CallKind::kSayGet:
      SayGet(call, source);
      break;
  }
}

void ScreenBuilder::Box(const PascalCall& call, const CallSource& source) {
  const auto left = ReadInteger(Arg(call, 0)), top = ReadInteger(Arg(call, 1));
  const auto right = ReadInteger(Arg(call, 2)), bottom = ReadInteger(Arg(call, 3));
  if (!left || !top || !right || !bottom) {
    AddNote(source.line, "not drawn: a corner of the frame is not a number");
    return;
  }
  const std::optional<std::string> style = StyleFrame(Arg(call, 4));
  if (!style) {
    AddNote(source.line, "not drawn: the frame style is not SingleLine, DoubleLine or NoLine");
    return;
  }
  if (*right < *left || *bottom < *top) {
    AddNote(source.line, "not drawn: the frame's corners are crossed");
    return;
  }
  const std::string frame =
      source.frame_source.empty() ? *style : SourceFrame(source.frame_source, *style);
  const int element =
      NewElement(source, "line " + std::to_string(source.line) + ": " + std::string(source.text));
  Clipped(current_.picture.PutFrame(*left, *top, *right, *bottom, frame, element), source);
}

void ScreenBuilder::At(const PascalCall& call, const CallSource& source) {
  const auto col = ReadInteger(Arg(call, 0)), row = ReadInteger(Arg(call, 1));
  if (!col || !row) {
    AddNote(source.line, "not drawn: the position is not a number");
    return;
  }
  const std::string_view expression = Arg(call, 2);
  if (expression.empty()) return;
  const std::optional<std::string> text = ReadQuoted(expression);
  const int element =
      NewElement(source, "line " + std::to_string(source.line) + ": " + std::string(source.text));
  const bool whole =
      text ? current_.picture.PutText(*col, *row, *text, colour::kScreen, element)
           : current_.picture.PutText(*col, *row, expression, colour::kExpression, element);
  Clipped(whole, source);
}

void ScreenBuilder::SayGet(const PascalCall& call, const CallSource& source) {
  const auto col = ReadInteger(Arg(call, 0)), row = ReadInteger(Arg(call, 1));
  if (!col || !row) {
    AddNote(source.line, "not drawn: the position is not a number");
    return;
  }
  std::string name(Trimmed(Arg(call, 3)));
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  std::string type(Trimmed(Arg(call, 4)));
  if (!type.empty() && type[0] == '_') type.erase(0, 1);
  const std::string prompt = ReadQuoted(Arg(call, 2)).value_or("");
  const auto length = ReadInteger(Arg(call, 5));
  const auto decimals = ReadInteger(Arg(call, 6));
  const std::string where = "line " + std::to_string(source.line) + ": " + std::string(source.text);

  bool whole = true;
  int field_col = *col;
  if (!prompt.empty()) {
    whole &=
        current_.picture.PutText(*col, *row, prompt, colour::kScreen, NewElement(source, where));
    field_col += static_cast<int>(prompt.size());
  }
  const bool found = source.failure.empty() && length && *length > 0;
  if (found) {
    const std::string hover = "field " + name + " (" + type + ", length " +
                              std::to_string(*length) + ", decimals " +
                              std::to_string(decimals.value_or(0)) + ")\n" + where;
    whole &= current_.picture.PutRun(field_col, *row, std::min(*length, 255), kFieldCell,
                                     colour::kField, NewElement(source, hover));
  } else {
    const std::string why =
        source.failure.empty() ? "its length is not a number" : std::string(source.failure);
    const int width = std::clamp(static_cast<int>(name.size()), 1, 10);
    whole &= current_.picture.PutRun(
        field_col, *row, width, kFailedCell, colour::kFailedField,
        NewElement(source, "field " + name + " not found: " + why + "\n" + where));
    AddNote(source.line, "field " + name + " not found: " + why);
  }
  Clipped(whole, source);
}

}  // namespace kestrel::screens
