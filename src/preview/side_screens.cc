#include "preview/side_screens.h"

#include <functional>

#include "platform/files/dos_names.h"
#include "preview/recording_tables.h"
#include "preview/screen_builder.h"
#include "run/line_reader.h"
#include "translate/convert_line.h"

namespace kestrel::screens {
namespace {

// Every line of a DOS text file, read as the translator reads it, with its
// 1-based number; returns the last line's number through `lines`.
uint16_t ForEachLine(FileSystem& fs, const std::string& name, int* lines,
                     const std::function<void(int, std::string_view)>& each) {
  std::string path;
  FileHandle handle = -1;
  uint16_t err = ResolveDosName(fs, name, &path);
  if (err == 0) err = fs.OpenRead(path, &handle);
  if (err != 0) return err;
  LineReader reader(fs, handle, nullptr);
  LineText line;
  int n = 0;
  while (reader.Next(line)) {
    if (n < INT32_MAX) ++n;
    each(n, line.view());
  }
  err = reader.error();
  const uint16_t closed = fs.Close(handle);
  *lines = n;
  return err != 0 ? err : closed;
}

// An @ line, indented or not: one that the translator's rules should have
// turned into a drawing call.
bool IsScreenLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '@';
}

}  // namespace

uint16_t ReadProgramScreens(FileSystem& fs, const std::string& name, DecimalSeparator sep,
                            SideScreens* side) {
  side->name = name;
  RecordingTables tables(fs);
  LineTranslator translator(tables, sep);
  PascalCallReader reader(Reading::kTranslatorOutput);
  ScreenBuilder builder;
  int last = 0;
  const uint16_t err = ForEachLine(fs, name, &last, [&](int n, std::string_view text) {
    tables.BeginLine();
    const Line out = translator.ConvertLine(Line(text));
    std::string failure;
    if (tables.failure()) {
      failure = tables.failure()->Describe();
      side->failures.push_back("line " + std::to_string(n) + ": " + failure);
    }
    const std::vector<PascalCall> calls = reader.Read(out.view());
    if (calls.empty()) {
      if (IsScreenLine(text)) builder.AddNote(n, "by hand: " + std::string(text));
      return;
    }
    CallSource source{n, text, text, {}};
    if (calls[0].kind == CallKind::kSayGet) source.failure = failure;
    builder.Call(calls[0], source);
  });
  side->screens = builder.Finish(last);
  side->screens_left_out = builder.screens_left_out();
  return err;
}

uint16_t ReadPascalScreens(FileSystem& fs, const std::string& name, SideScreens* side) {
  side->name = name;
  PascalCallReader reader(Reading::kPascalSource);
  ScreenBuilder builder;
  int last = 0;
  const uint16_t err = ForEachLine(fs, name, &last, [&](int n, std::string_view text) {
    for (const PascalCall& call : reader.Read(text)) builder.Call(call, {n, text, {}, {}});
  });
  side->screens = builder.Finish(last);
  side->screens_left_out = builder.screens_left_out();
  return err;
}

}  // namespace kestrel::screens
