// The Pascal's side: its screen calls drawn as they stand, what cannot be
// read listed under its screen.
#include "preview/pascal_constants.h"
#include "preview/pascal_reader.h"
#include "preview/screen_drawing.h"
#include "preview/side_screens.h"
#include "run/header_block.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {
namespace {

// Leaves a note at the call's line in place of a drawing. Callers return its void result, so
// noting the failure and leaving are one step.
void NotPlaced(ScreenBuilder& b, int line, std::string_view what) {
  b.AddNote(line, "not drawn: " + std::string(what) + " is not a number", NoteKind::kNotPlaced);
}

// A box passes three checks in turn: both corners readable, style known, corners not crossed. The
// first that fails adds its note and ends the call, so a box gets one note or is handed to
// DrawFrame.
void DrawBox(ScreenBuilder& b, const PascalCall& call, int line) {
  const std::optional<ScreenPlace> top_left = CallPlace(call);
  const std::optional<ScreenPlace> bottom_right =
      ReadPlace(call, pascal::kBoxArgs.right, pascal::kBoxArgs.bottom);
  if (!top_left || !bottom_right) return NotPlaced(b, line, "a corner of the frame");
  const pascal::FrameStyle* style = FrameStyleNamed(CallArg(call, pascal::kBoxArgs.style));
  if (style == nullptr) {
    b.AddNote(line,
              "not drawn: the frame style is none of " + std::string(pascal::kFrameStyles[0].name) +
                  ", " + std::string(pascal::kFrameStyles[1].name) + ", " +
                  std::string(pascal::kFrameStyles[2].name),
              NoteKind::kNotUnderstood);
    return;
  }
  // Equal columns or rows pass, so a frame one cell wide or high still reaches DrawFrame.
  if (bottom_right->col < top_left->col || bottom_right->row < top_left->row) {
    b.AddNote(line, "not drawn: the frame's corners are crossed", NoteKind::kNotUnderstood);
    return;
  }
  DrawFrame(b, line, *top_left, *bottom_right, style->glyphs);
}

void DrawAt(ScreenBuilder& b, const PascalCall& call, int line) {
  const std::optional<ScreenPlace> at = CallPlace(call);
  if (!at) return NotPlaced(b, line, "the position");
  const std::string_view expression = CallArg(call, pascal::kAtArgs.text);
  // An unfinished call's text is read by the reader for unfinished quotes. Text that yields no
  // constant either way is drawn below as an expression.
  const std::optional<std::string> text =
      call.unfinished ? ReadUnfinishedQuoted(expression) : PascalConstantText(expression);
  if (text) return DrawText(b, line, *at, *text);
  DrawExpression(b, line, *at, expression, std::nullopt);
}

void DrawSayGet(ScreenBuilder& b, const PascalCall& call, int line) {
  constexpr const pascal::SayGetArgs& args = pascal::kSayGetArgs;
  const std::optional<ScreenPlace> at = CallPlace(call);
  if (!at) return NotPlaced(b, line, "the position");
  const std::string name = WithoutFieldPrefix(CallArg(call, args.field));
  const std::string type = WithoutFieldPrefix(CallArg(call, args.type));
  const std::optional<std::string> prompt = PascalConstantText(CallArg(call, args.prompt));
  const auto length = ReadInteger(CallArg(call, args.length));
  const auto decimals = ReadInteger(CallArg(call, args.decimals));
  // The field begins where the prompt ends, so without a constant prompt its column cannot be
  // worked out: the prompt is drawn as an expression and the field only noted.
  if (!prompt) {
    DrawExpression(b, line, *at, CallArg(call, args.prompt), std::nullopt);
    return NotPlacedAfterExpression(b, line, name);
  }
  DrawText(b, line, *at, *prompt);
  // One byte of prompt counts as one column: a six-byte prompt at column 10 puts the field at
  // column 16 of the same row, an empty one at column 10 itself.
  const ScreenPlace field_at{.col = at->col + static_cast<int>(prompt->size()), .row = at->row};
  if (length && *length > 0) {
    DrawField(b, line, field_at, *length,
              "field " + Excerpt(name) + " (" + Excerpt(type) + ", length " +
                  std::to_string(*length) + ", decimals " + std::to_string(decimals.value_or(0)) +
                  ")");
  } else {
    DrawUnknownField(b, line, field_at, name, "its length is not a number", NoteKind::kNotPlaced);
  }
}

}  // namespace

// Reads the file in one pass, turning the reader's events into builder calls. program_starts holds
// the program's own line numbers and must ascend, as it is walked once alongside the lines. The
// side is filled in whatever error is returned.
uint16_t ReadPascalScreens(FileSystem& fs, const std::string& name,
                           const std::vector<int>& program_starts, SideScreens* side) {
  side->name = name;
  PascalReader reader;
  ScreenBuilder b;
  const auto header = HeaderLines("");
  bool header_block = true;
  std::size_t next_start = 0;
  std::string procedure;  // the one the lines are in
  // Shared by the line loop and the reader's last events, so both update the same procedure name.
  const auto take = [&](const std::vector<PascalEvent>& events) {
    for (const PascalEvent& e : events) {
      switch (e.kind) {
        case PascalEvent::Kind::kHeading:
          procedure = e.text;
          b.Clear(e.line, procedure);
          break;
        case PascalEvent::Kind::kBodyEnd:
          // What follows belongs to the enclosing routine, or to the main
          // body: a screen of its own, never the tail of the routine's last.
          procedure = e.text;
          b.Clear(e.line + 1, procedure);
          break;
        case PascalEvent::Kind::kNotUnderstood:
          b.AddNote(e.line, e.text, NoteKind::kNotUnderstood);
          break;
        case PascalEvent::Kind::kToFinish:
          b.AddNote(e.line, "to finish by hand: " + e.text, NoteKind::kToFinish);
          break;
        case PascalEvent::Kind::kCall:
          switch (e.call.kind) {
            case CallKind::kClrScr:
              // The name is kept, so several screens of one procedure can share a title.
              b.Clear(e.line, procedure);
              break;
            case CallKind::kReadGets:
              b.Read(e.line);
              break;
            case CallKind::kBox:
              DrawBox(b, e.call, e.line);
              break;
            case CallKind::kAt:
              DrawAt(b, e.call, e.line);
              break;
            case CallKind::kSayGet:
              DrawSayGet(b, e.call, e.line);
              break;
          }
          break;
      }
    }
  };
  LineShapes shapes;
  int last = 0;
  const uint16_t err = ForEachLine(fs, name, &last, [&](int n, std::string_view text) {
    if (n <= static_cast<int>(kHeaderLines)) {
      // Line 3 holds the output's name, whatever it was.
      const std::string& want = header[static_cast<std::size_t>(n - 1)];
      // One mismatch clears the flag for good, as later matches cannot set it again.
      header_block &= n == 3 ? text.substr(0, want.size()) == want : text == want;
    }
    const int program_line = n - static_cast<int>(kHeaderLines);
    if (program_line > 0) shapes.Add(text);
    // Starts already passed are skipped without a cut; only an exact match cuts. A file without
    // the header block gets no cuts, since its lines cannot be matched to the program's by number.
    while (header_block && next_start < program_starts.size() &&
           program_starts[next_start] <= program_line) {
      if (program_starts[next_start++] == program_line) b.Cut(n);
    }
    // Comes after the cut, so what this line draws falls on the new screen.
    take(reader.Line(n, text));
  });
  // Must come before the builder finishes, or the reader's last events would miss the screens.
  take(reader.Finish());
  side->screens = b.Finish(last);
  side->screens_left_out = b.screens_left_out();
  side->lines = last;
  side->line_shapes = shapes.digest();
  // A file shorter than the header may show no mismatch, and an empty one never does, so the line
  // count is checked too.
  side->header_block = header_block && last >= static_cast<int>(kHeaderLines);
  return err;
}

}  // namespace kestrel::screens
