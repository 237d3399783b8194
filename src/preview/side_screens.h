// The screens of one file: a dBASE program, its statements drawn as dBASE
// places them (and each judged against its translation), or a Pascal
// source, its screen calls drawn as they stand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "preview/dbase_census.h"
#include "preview/pascal_reader.h"
#include "preview/screen.h"
#include "translate/number_text.h"

namespace kestrel::screens {

struct SideScreens {
  std::string name;  // as the user gave it
  Screens screens;
  long screens_left_out = 0;  // beyond the screens kept
  // Table failures, one per line that met one: "line 7: ...".
  std::vector<std::string> failures;
  int lines = 0;  // the file's lines
  // The program: how the translation treats its statements.
  ScreenCount count;
  // The program: the line at which kestrel, run on it by the fixed columns,
  // stops on a table failure (0: it runs to the end), and that failure.
  int translation_stops_at = 0;
  std::string translation_stop;
  // The count of the statements before that line: those kestrel wrote.
  ScreenCount count_before_stop;
  // The Pascal: its first lines are kestrel's header block, so that line
  // n + kHeaderLines was translated from program line n.
  bool header_block = false;
  // The shapes (LineShapes) of the lines kestrel writes for the program,
  // up to its stop; of the Pascal's lines after the header block.
  uint64_t line_shapes = 0;
};

// Which translation a program's statements are judged against: kestrel's
// by the fixed columns, or its free-form one (kestrel --free-form).
enum class Translation { kFixedColumns, kFreeForm };

class ProgramSide;

// A program's side built a line at a time from its lines and what the
// translator made of each, for a caller that translates the program anyway
// (a survey) and so need not read and translate it a second time.
class ProgramScreens {
 public:
  // The drawing opens the program's tables for reading only. Against the
  // fixed columns, the failures told are those kestrel meets (TableFailed);
  // against the free-form translation, which reads tables as the drawing
  // does, the drawing's own.
  ProgramScreens(FileSystem& fs, std::string name, Translation translation);
  ~ProgramScreens();
  ProgramScreens(const ProgramScreens&) = delete;
  ProgramScreens& operator=(const ProgramScreens&) = delete;

  // Line `number` of the program and its translation (ConvertLine's).
  void Line(int number, std::string_view text, std::string_view translation);
  // The statements judged so far.
  const ScreenCount& count() const;
  // kestrel's lookups on program line `line` failed.
  void TableFailed(int line, uint16_t number, const std::string& message);
  // After the last line given: the whole side.
  SideScreens Finish();
  // The shapes of the translations given so far.
  uint64_t line_shapes() const { return shapes_.digest(); }

 private:
  ScreenCensus census_;
  std::unique_ptr<SideScreens> side_;  // before program_, which draws into it
  std::unique_ptr<ProgramSide> program_;
  int last_ = 0;
  LineShapes shapes_;
};

// A program's side from its lines alone, each translated here as kestrel
// translates it (or as kestrel --free-form does): for a caller that reads
// the program itself (a survey), so that its screens come from the very
// lines it counted.
class ProgramReading {
 public:
  ProgramReading(FileSystem& fs, std::string name, DecimalSeparator sep, Translation translation);
  ~ProgramReading();
  ProgramReading(const ProgramReading&) = delete;
  ProgramReading& operator=(const ProgramReading&) = delete;

  // Line `number` of the program, the lines given in order from the first.
  void Line(int number, std::string_view text);
  // After the last line: the whole side, with where kestrel's run stops.
  SideScreens Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Each returns 0, or the DOS failure number when the file cannot be found
// or read.
[[nodiscard]] uint16_t ReadProgramScreens(FileSystem& fs, const std::string& name,
                                          DecimalSeparator sep, SideScreens* side,
                                          Translation translation = Translation::kFixedColumns);
// `program_starts`: the first lines of the program's screens. When the
// Pascal is kestrel's output, a screen of it starts at each of those lines
// too (offset by the header block), so that the screens pair line for line.
[[nodiscard]] uint16_t ReadPascalScreens(FileSystem& fs, const std::string& name,
                                         const std::vector<int>& program_starts, SideScreens* side);

// Every line of a DOS text file, read as the translator reads it, with its
// 1-based number; `*lines` is the last line's number.
uint16_t ForEachLine(FileSystem& fs, const std::string& name, int* lines,
                     const std::function<void(int, std::string_view)>& each);

}  // namespace kestrel::screens
