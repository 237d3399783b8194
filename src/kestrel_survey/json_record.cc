#include "kestrel_survey/json_record.h"

#include <cstdio>

#include "platform/codepage/cp437.h"
#include "version.h"

namespace kestrel::survey {

std::string JsonString(std::string_view text) {
  const std::string glyphs = GlyphText(text, /*utf8=*/true);
  std::string out = "\"";
  for (char c : glyphs) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string_view KindName(FoundKind kind) {
  switch (kind) {
    case FoundKind::kProgram:
      return "program";
    case FoundKind::kUnreadableFolder:
      return "unreadable_folder";
    case FoundKind::kFolderLoop:
      return "folder_loop";
    case FoundKind::kLeavesFolder:
      return "leaves_folder";
    case FoundKind::kUnfollowable:
      return "unfollowable";
    case FoundKind::kNotWindowsName:
      return "not_windows_name";
    case FoundKind::kNotDosName:
      return "not_dos_name";
    case FoundKind::kNotRegular:
      return "not_regular";
    case FoundKind::kSharedOutput:
      return "shared_output";
  }
  return "";
}

std::string_view EndName(EndKind kind) {
  switch (kind) {
    case EndKind::kComplete:
    case EndKind::kUsage:
      return "complete";
    case EndKind::kReport:
      return "report";
    case EndKind::kRuntimeError:
      return "runtime_error";
    case EndKind::kInterrupted:
      return "interrupted";
  }
  return "";
}

std::string JsonHeader() {
  return std::string(kJsonMark) + ",\"version\":\"" + kVersionText + "\",\"release\":\"" +
         kReleaseVersion + "\"}\n";
}

std::string JsonRecord(const Row& row) {
  std::string j = "{\"path\":" + JsonString(row.path);
  j += ",\"kind\":\"" + std::string(KindName(row.kind)) + "\"";
  j += ",\"clean\":" + std::string(RowIsClean(row) ? "true" : "false");
  j += ",\"outcome\":" + JsonString(OutcomeText(row));
  if (row.kind == FoundKind::kProgram) {
    j += ",\"end\":\"" + std::string(EndName(row.end.kind)) + "\"";
    j += ",\"exit_code\":" + std::to_string(row.exit_code);
    j += ",\"failure\":" + std::to_string(row.end.kind == EndKind::kComplete ? 0 : row.end.number);
    j += ",\"line\":" + std::to_string(row.line_count);
    j += ",\"message\":" + JsonString(row.message);
    j += ",\"lines\":{";
    for (std::size_t k = 0; k < kLineKinds; ++k) {
      if (k != 0) j += ",";
      j += JsonString(LineKindName(k)) + ":" + std::to_string(row.lines[k]);
    }
    j += "},\"tables\":[";
    for (std::size_t i = 0; i < row.tables.size(); ++i) {
      const TableLook& t = row.tables[i];
      if (i != 0) j += ",";
      j += "{\"name\":" + JsonString(t.name) + ",\"failure\":" + std::to_string(t.failure) +
           ",\"missing\":" + (IsMissingTable(t) ? "true" : "false") + "}";
    }
    j += "],\"lf_ended\":" + std::string(row.lf_ended ? "true" : "false");
    if (const std::optional<freeform::FreeFormCounts>& f = row.free_form) {
      j += ",\"free_form\":{\"translated\":" + std::to_string(f->translated) +
           ",\"left_for_hand\":" + std::to_string(f->for_hand) +
           ",\"other\":" + std::to_string(f->other) + "}";
      j += ",\"fixed_columns\":{\"end\":\"" + std::string(EndName(row.fixed_end.kind)) +
           "\",\"failure\":" +
           std::to_string(row.fixed_end.kind == EndKind::kComplete ? 0 : row.fixed_end.number) +
           ",\"line\":" + std::to_string(row.fixed_line_count) + "}";
    }
    if (const std::optional<screens::ScreenCount>& c = row.screens) {
      j += ",\"screens\":{\"statements\":" + std::to_string(c->statements) +
           ",\"same_place\":" + std::to_string(c->same_place) +
           ",\"drawn_otherwise\":" + std::to_string(c->drawn_otherwise) +
           ",\"fill_dropped\":" + std::to_string(c->fill_dropped) +
           ",\"elsewhere\":" + std::to_string(c->elsewhere) +
           ",\"by_hand\":" + std::to_string(c->by_hand) +
           ",\"not_placed\":" + std::to_string(c->not_placed) +
           ",\"unasked_calls\":" + std::to_string(c->unasked_calls) +
           ",\"clears_by_hand\":" + std::to_string(c->clears_by_hand) + "}";
    } else {
      j += ",\"screens\":null";
    }
    if (!row.output_taken_by.empty())
      j += ",\"output_taken_by\":" + JsonString(row.output_taken_by);
    if (!row.page.empty()) j += ",\"page\":" + JsonString(row.page);
  }
  if (!row.problem.empty()) j += ",\"problem\":" + JsonString(row.problem);
  return j + "}\n";
}

}  // namespace kestrel::survey
