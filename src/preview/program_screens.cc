// The program's side: each statement as dBASE places it, the fields as wide
// as the table of their work area says, and under each screen the statements the
// translation does not draw where dBASE does.
#include <algorithm>
#include <array>

#include "freeform/area_following.h"
#include "freeform/free_form_translator.h"
#include "platform/ascii_case.h"
#include "platform/table/work_areas.h"
#include "preview/recording_tables.h"
#include "preview/screen_drawing.h"
#include "preview/side_screens.h"
#include "run/failure_text.h"
#include "translate/convert_line.h"
#include "translate/pascal_text.h"

namespace kestrel::screens {

using dbase::DbaseStatement;
using dbase::GetPart;
using dbase::SayPart;
using dbase::StatementKind;

namespace {

// The field an expression or a GET names: a name alone, or with the alias
// of its table, other than M (a memory variable).
struct FieldNamed {
  std::string alias;  // empty: the current area's table
  std::string name;
};
std::optional<FieldNamed> FieldName(std::string_view text) {
  std::string_view name = Trimmed(text);
  std::string_view alias;
  const std::size_t arrow = name.find("->");
  if (arrow != std::string_view::npos) {
    alias = Trimmed(name.substr(0, arrow));
    if (AsciiUpper(alias) == "M") return std::nullopt;
    name = Trimmed(name.substr(arrow + 2));
  }
  if (name.empty()) return std::nullopt;
  for (char c : name) {
    if (!IsNameChar(c)) return std::nullopt;
  }
  return FieldNamed{std::string(alias), std::string(name)};
}

// A frame or an area given by corners in either order: the top left and
// the bottom right of the rectangle they span.
std::pair<ScreenPlace, ScreenPlace> Spanned(ScreenPlace a, ScreenPlace b) {
  return {{.col = std::min(a.col, b.col), .row = std::min(a.row, b.row)},
          {.col = std::max(a.col, b.col), .row = std::max(a.row, b.row)}};
}

// A BOX string of fewer than 8 characters: the sides it lacks come from
// the style its first character chooses, else they are blank.
std::string WholeFrame(const std::string& frame) {
  // Eight characters or more come back as they are. A string of three keeps them and takes the
  // style's glyphs from the fourth on; resize then settles the length at 8, and an empty string
  // becomes eight blanks.
  if (frame.size() >= 8) return frame;
  const pascal::FrameStyle* style =
      frame.empty() ? nullptr : pascal::StyleOfFrameChar(static_cast<unsigned char>(frame[0]));
  std::string whole = frame;
  if (style) whole += style->glyphs.substr(whole.size());
  whole.resize(8, ' ');
  return whole;
}

}  // namespace

class ProgramSide {
 public:
  ProgramSide(FileSystem& fs, SideScreens& side, bool tells_failures)
      : tables_(fs), tells_failures_(tells_failures), side_(side) {}

  void Take(const Judgement& j);
  ScreenBuilder& builder() { return builder_; }

 private:
  void TakeVerdict(const Judgement& j);
  // Whether the statement is left undrawn, and listed why.
  bool Undrawn(const DbaseStatement& s, int line);
  void Draw(const DbaseStatement& s, int line);
  void Use(const DbaseStatement& s, int line);
  // The work area whose table a field is looked for in; none where only
  // the run knows it.
  std::optional<int> AreaOf(std::string_view name) const;
  // The table's length of a field; none without a table or the field.
  // `about`, if given, is told the field's type, length and decimals.
  std::optional<int> FieldLength(std::string_view name, std::string* about = nullptr);
  // The width drawn; none where the expression's is not known.
  std::optional<int> DrawSay(const SayPart& say, int line, ScreenPlace at);
  void DrawGet(const GetPart& get, int line, ScreenPlace at);

  // The fields' widths come from tables opened for reading only: the
  // preview writes no table, and a read-only copy of an application draws.
  DbfWorkAreas tables_;
  freeform::AreaSelection areas_;
  bool tells_failures_;  // a table that fails to open is told in the side's failures
  // Why each area's last USE opened no table.
  std::array<std::string, WorkAreas::kLast> use_failures_;
  std::string procedure_;  // the PROCEDURE or FUNCTION the lines are in
  SideScreens& side_;
  ScreenBuilder builder_;
};

bool ProgramSide::Undrawn(const DbaseStatement& s, int line) {
  if (!s.refusal.empty()) {
    builder_.AddNote(line, "not read (" + s.refusal + "): " + Excerpt(s.text), NoteKind::kNotRead);
    return true;
  }
  if (s.to_printer && s.is_at()) {
    builder_.AddNote(line, "to the printer: " + Excerpt(s.text), NoteKind::kPrinted);
    return true;
  }
  return false;
}

void ProgramSide::Take(const Judgement& j) {
  if (j.statement && Undrawn(*j.statement, j.first_line)) return;
  if (j.statement) Draw(*j.statement, j.first_line);
  TakeVerdict(j);
  // After the verdict, which a differing cell is blamed with.
  if (j.statement) {
    for (const std::string& clause : dbase::LaterDialectClauses(*j.statement)) {
      builder_.AddNote(j.first_line,
                       "read approximately: " + Excerpt(clause) + " (a later dialect's) is skipped",
                       NoteKind::kApproximate);
    }
  }
}

void ProgramSide::TakeVerdict(const Judgement& j) {
  for (const std::string& why : j.unasked)
    builder_.AddNote(j.first_line, why, NoteKind::kOtherwise);
  if (j.clear_by_hand) {
    builder_.AddNote(j.first_line,
                     "by hand: " + Excerpt(j.statement->text) +
                         " is not translated: the Pascal does not clear the screen here",
                     NoteKind::kByHand);
  }
  if (!j.verdict || j.verdict->placement == Placement::kSamePlace) return;
  const std::string code = Excerpt(j.statement->text);
  switch (j.verdict->placement) {
    case Placement::kByHand:
      builder_.AddNote(j.first_line, "by hand: " + code, NoteKind::kByHand);
      break;
    case Placement::kNotPlaced:
      builder_.AddNote(j.first_line, "not placed, drawn nowhere: " + code, NoteKind::kNotPlaced);
      break;
    case Placement::kElsewhere:
      builder_.AddNote(j.first_line, "placed elsewhere: " + j.verdict->why, NoteKind::kElsewhere);
      break;
    case Placement::kFillDropped:
      builder_.AddNote(j.first_line, "fill dropped: " + j.verdict->why, NoteKind::kFillDropped);
      break;
    default:
      builder_.AddNote(j.first_line, "drawn otherwise: " + j.verdict->why, NoteKind::kOtherwise);
      break;
  }
}

void ProgramSide::Use(const DbaseStatement& s, int line) {
  using Kind = freeform::UseFollowed::Kind;
  const freeform::UseFollowed use = freeform::FollowUse(s, areas_, tables_);
  if (use.kind == Kind::kInUnknown || use.kind == Kind::kAreaUnknown) return;
  std::string& failure_told = use_failures_[static_cast<std::size_t>(use.area - WorkAreas::kFirst)];
  failure_told.clear();
  if (use.kind == Kind::kNamedAtRunTime) {
    failure_told = "the USE of line " + std::to_string(line) + " names its table at run time";
    return;
  }
  if (use.kind != Kind::kFailed) return;
  // Told once here, and at each field that needed the table.
  const TableFailure failure{use.opened.number, use.opened.message};
  if (tells_failures_) {
    side_.failures.push_back("line " + std::to_string(line) + ": " + failure.Describe());
  }
  failure_told = "the USE of line " + std::to_string(line) + " opened no table (failure " +
                 std::to_string(failure.number) + ": " + std::string(FailureText(failure.number)) +
                 ")";
}

std::optional<int> ProgramSide::AreaOf(std::string_view name) const {
  const std::optional<FieldNamed> field = FieldName(name);
  if (!field) return std::nullopt;
  return field->alias.empty() ? areas_.current() : areas_.AreaOf(field->alias);
}

std::optional<int> ProgramSide::FieldLength(std::string_view name, std::string* about) {
  const std::optional<FieldNamed> field = FieldName(name);
  const std::optional<int> area = AreaOf(name);
  if (!field || !area) return std::nullopt;
  const DbfHeader* table = tables_.Table(*area);
  const uint8_t n = table ? FieldNumber(*table, AsciiUpper(field->name)) : 0;
  if (n == 0) return std::nullopt;
  const FieldDescriptor& descriptor = table->fields[n - 1];
  const uint8_t length = descriptor.length;
  const char type = descriptor.type;
  const uint8_t decimals = descriptor.decimals;
  if (length == 0) return std::nullopt;
  if (about) {
    *about += " (" + std::string(1, type) + ", length " + std::to_string(length) + ", decimals " +
              std::to_string(decimals) + ")";
  }
  return length;
}

std::optional<int> ProgramSide::DrawSay(const SayPart& say, int line, ScreenPlace at) {
  // A constant as its PICTURE and FUNCTION show it.
  if (say.shown) {
    DrawText(builder_, line, at, *say.shown);
    return static_cast<int>(say.shown->size());
  }
  std::optional<int> width = say.width;
  if (!width) width = FieldLength(say.source);
  DrawExpression(builder_, line, at, say.source, width);
  return width;
}

void ProgramSide::DrawGet(const GetPart& get, int line, ScreenPlace at) {
  std::string about = "field " + Excerpt(get.variable);
  std::optional<int> width = FieldLength(get.variable, &about);
  if (get.scrolls) {
    width = get.width;
    about += " (shown " + std::to_string(*width) + " wide, as its @S says)";
  } else if (!width) {
    width = get.width;
    about += " (as wide as its PICTURE)";
  }
  if (width) {
    DrawField(builder_, line, at, *width, about);
    return;
  }
  const std::optional<int> area = AreaOf(get.variable);
  const std::string* failure =
      area ? &use_failures_[static_cast<std::size_t>(*area - WorkAreas::kFirst)] : nullptr;
  const bool table_open = area && tables_.Table(*area) != nullptr;
  if (failure && !failure->empty()) {
    DrawUnknownField(builder_, line, at, get.variable, *failure, NoteKind::kTableFailure);
  } else {
    DrawUnknownField(builder_, line, at, get.variable,
                     table_open ? "the open table has no such field, and no PICTURE gives a width"
                                : "no table is open, and no PICTURE gives a width",
                     table_open ? NoteKind::kTableFailure : NoteKind::kNotPlaced);
  }
}

void ProgramSide::Draw(const DbaseStatement& s, int line) {
  switch (s.kind) {
    case StatementKind::kClearScreen:
      builder_.Clear(line, procedure_);
      return;
    case StatementKind::kProcedure:
      procedure_ = s.name;
      builder_.Clear(line, procedure_);
      return;
    case StatementKind::kRead:
      builder_.Read(s.last_line);
      return;
    case StatementKind::kUse:
      Use(s, line);
      return;
    case StatementKind::kSelect: {
      std::string why;
      (void)freeform::FollowSelect(s, areas_, &why);
      return;
    }
    case StatementKind::kClearOther:
    case StatementKind::kOtherAt:
      return;
    default:
      break;
  }
  if (!s.placed()) return;  // listed with its verdict
  // Without a corner written, to the screen's own; corners written in
  // either order span the same rectangle.
  const auto [at, corner] =
      Spanned(OnScreen(*s.place()),
              s.corner() ? OnScreen(*s.corner())
                         : ScreenPlace{.col = ScreenPicture::kCols, .row = ScreenPicture::kRows});
  switch (s.kind) {
    case StatementKind::kSay: {
      const std::optional<int> width = DrawSay(*s.say, line, at);
      if (!s.get) break;
      // The GET follows the SAY after a blank.
      if (width) {
        DrawGet(*s.get, line, {.col = at.col + *width + 1, .row = at.row});
      } else {
        NotPlacedAfterExpression(builder_, line, s.get->variable);
      }
      break;
    }
    case StatementKind::kGet:
      DrawGet(*s.get, line, at);
      break;
    case StatementKind::kPrompt:
      DrawSay(*s.say, line, at);
      break;
    case StatementKind::kBox:
      if (!s.frame_literal) {
        builder_.AddNote(line, "not drawn: the frame string is not a literal",
                         NoteKind::kNotPlaced);
        break;
      }
      DrawFrame(builder_, line, at, corner, WholeFrame(s.frame));
      break;
    case StatementKind::kFrame:
      DrawFrame(builder_, line, at, corner, pascal::kFrameStyles[s.double_line ? 1 : 0].glyphs);
      break;
    case StatementKind::kClearArea:
      ClearArea(builder_, line, at, corner);
      break;
    case StatementKind::kClearRow:
      ClearArea(builder_, line, at, {.col = ScreenPicture::kCols, .row = at.row});
      break;
    default:
      break;
  }
}

ProgramScreens::ProgramScreens(FileSystem& fs, std::string name, Translation translation)
    : side_(std::make_unique<SideScreens>()),
      program_(std::make_unique<ProgramSide>(fs, *side_, translation == Translation::kFreeForm)) {
  side_->name = std::move(name);
}

void ProgramScreens::TableFailed(int line, uint16_t number, const std::string& message) {
  side_->failures.push_back("line " + std::to_string(line) + ": " +
                            TableFailure{number, message}.Describe());
}

ProgramScreens::~ProgramScreens() = default;

void ProgramScreens::Line(int number, std::string_view text, std::string_view translation) {
  for (const Judgement& j : census_.Line(number, text, translation)) program_->Take(j);
  shapes_.Add(translation);
  last_ = number;
}

const ScreenCount& ProgramScreens::count() const { return census_.count(); }

SideScreens ProgramScreens::Finish() {
  for (const Judgement& j : census_.Finish()) program_->Take(j);
  side_->screens = program_->builder().Finish(last_);
  side_->screens_left_out = program_->builder().screens_left_out();
  side_->lines = last_;
  side_->count = census_.count();
  side_->line_shapes = shapes_.digest();
  return std::move(*side_);
}

namespace {

// The free-form translation hands a line back once its statement ends,
// with the program line it stands for.
class ToProgram final : public freeform::OutLineSink {
 public:
  explicit ToProgram(ProgramScreens& program) : program_(program) {}
  void Put(int number, std::string_view source, std::string_view text,
           const std::string*) override {
    program_.Line(number, source, text);
  }

 private:
  ProgramScreens& program_;
};

}  // namespace

// Against the fixed columns, the translator's own lookups, as kestrel
// makes them: their failures are kestrel's to report, and the first ends
// its run.
struct ProgramReading::State {
  State(FileSystem& fs, std::string name, DecimalSeparator sep, Translation translation)
      : program(fs, std::move(name), translation),
        translator_tables(fs),
        translator(translator_tables, sep),
        areas(fs),
        to_program(program) {
    if (translation == Translation::kFreeForm)
      free_form = std::make_unique<freeform::FreeFormTranslator>(areas, &to_program);
  }
  ProgramScreens program;
  RecordingTables translator_tables;
  LineTranslator translator;
  int stops_at = 0;
  std::string stop;
  ScreenCount before_stop;
  uint64_t shapes_at_stop = 0;
  DbfWorkAreas areas;
  ToProgram to_program;
  std::unique_ptr<freeform::FreeFormTranslator> free_form;
};

ProgramReading::ProgramReading(FileSystem& fs, std::string name, DecimalSeparator sep,
                               Translation translation)
    : state_(std::make_unique<State>(fs, std::move(name), sep, translation)) {}

ProgramReading::~ProgramReading() = default;

void ProgramReading::Line(int n, std::string_view text) {
  State& s = *state_;
  if (s.free_form) {
    s.free_form->Line(n, text);
    return;
  }
  s.translator_tables.BeginLine();
  const uint64_t shapes_before = s.program.line_shapes();
  const ScreenCount count_before = s.program.count();
  s.program.Line(n, text, s.translator.ConvertLine(kestrel::Line(text)).view());
  // Told once, at the USE that failed.
  if (const std::optional<TableFailure>& failure = s.translator_tables.use_failure())
    s.program.TableFailed(n, failure->number, failure->message);
  // kestrel's run ends at the first failure, before it writes the line.
  if (const std::optional<TableFailure>& failure = s.translator_tables.failure();
      failure && s.stops_at == 0) {
    s.stops_at = n;
    s.stop = failure->Describe();
    s.shapes_at_stop = shapes_before;
    s.before_stop = count_before;
  }
}

SideScreens ProgramReading::Finish() {
  State& s = *state_;
  if (s.free_form) s.free_form->Finish();
  SideScreens side = s.program.Finish();
  side.translation_stops_at = s.stops_at;
  side.translation_stop = std::move(s.stop);
  side.count_before_stop = s.before_stop;
  if (s.stops_at > 0) side.line_shapes = s.shapes_at_stop;
  return side;
}

uint16_t ReadProgramScreens(FileSystem& fs, const std::string& name, DecimalSeparator sep,
                            SideScreens* side, Translation translation) {
  ProgramReading reading(fs, name, sep, translation);
  int last = 0;
  const uint16_t err =
      ForEachLine(fs, name, &last, [&](int n, std::string_view text) { reading.Line(n, text); });
  *side = reading.Finish();
  return err;
}

}  // namespace kestrel::screens
