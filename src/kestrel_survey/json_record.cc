/*
 * Builds the survey's JSON by joining strings, so the quotes, commas and braces are balanced by
 * hand here. A name goes through JsonName, which writes it twice: as readable glyphs by JsonString
 * and as exact bytes by JsonBytes. JsonHeader, JsonRecord and JsonFindings each return one
 * finished line with its newline. They keep no state between calls, so the order of header, rows
 * and findings rests with the caller that appends them.
 */
#include "kestrel_survey/json_record.h"

#include <cstdio>

#include "platform/codepage/cp437.h"
#include "version.h"

namespace kestrel::survey {

// Only the quote and the backslash are escaped, which relies on GlyphText turning control bytes
// into visible glyphs first.
std::string JsonString(std::string_view text) {
  const std::string glyphs = GlyphText(text, /*utf8=*/true);
  std::string out = "\"";
  for (char c : glyphs) {
    // Going byte by byte cannot split a character: in UTF-8 the bytes of a multi-byte character
    // are all 0x80 or above, so none equals a quote or a backslash.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string JsonBytes(std::string_view bytes) {
  static const char* const kHex = "0123456789abcdef";
  std::string out = "\"";
  for (char c : bytes) {
    // Where char is signed, a byte from 0x80 up is negative and would index kHex out of range; the
    // cast keeps both halves within 0 to 15.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7f) {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// "name":glyphs,"name_bytes":bytes
std::string JsonName(std::string_view key, std::string_view name) {
  // The key goes in unescaped, so it must be a plain literal. No braces or outer commas are added,
  // so the pair can be joined into any object.
  return "\"" + std::string(key) + "\":" + JsonString(name) + ",\"" + std::string(key) +
         "_bytes\":" + JsonBytes(name);
}

// `each` turns one item into finished JSON and must not return an empty string, since the comma
// test looks at the length written so far. An empty list gives [].
template <typename List, typename Each>
std::string JsonList(const List& list, Each each) {
  std::string j = "[";
  for (const auto& item : list) {
    if (j.size() > 1) j += ",";
    j += each(item);
  }
  return j + "]";
}

// "key":[glyphs...],"key_bytes":[bytes...]
std::string JsonNames(std::string_view key, const std::vector<std::string>& names) {
  // The two arrays run in step: entry i of the bytes array is the same name as entry i of the
  // glyphs array.
  return "\"" + std::string(key) +
         "\":" + JsonList(names, [](const std::string& n) { return JsonString(n); }) + ",\"" +
         std::string(key) +
         "_bytes\":" + JsonList(names, [](const std::string& n) { return JsonBytes(n); });
}

// Each path becomes an object of its own, so its glyphs and its bytes stay together.
std::string JsonPaths(const std::vector<std::string>& paths) {
  return JsonList(paths, [](const std::string& p) { return "{" + JsonName("path", p) + "}"; });
}

}  // namespace

// These words are output that scripts may match on, and JsonRecord puts them between quotes
// unescaped, so they must stay free of quotes and backslashes. The switch has no default, which
// lets a compiler warn when a new kind is not handled; a value outside the enumerators gives an
// empty string.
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
    case FoundKind::kFileLeavesFolder:
      return "file_leaves_folder";
    case FoundKind::kUnfollowable:
      return "unfollowable";
    case FoundKind::kNotWindowsName:
      return "not_windows_name";
    case FoundKind::kNotDosName:
      return "not_dos_name";
    case FoundKind::kNotCodePageName:
      return "not_code_page_name";
    case FoundKind::kNotCodePageFolder:
      return "not_code_page_folder";
    case FoundKind::kNotRegular:
      return "not_regular";
    case FoundKind::kSharedOutput:
      return "shared_output";
  }
  return "";
}

// kUsage shares its word with kComplete, so the two cannot be told apart by this name alone.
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

// kJsonMark already holds the opening brace and the first member, so this adds the other members
// and closes the object. The mark must stay at the very start, because SettlePlaces opens an
// existing file for replacement by it.
std::string JsonHeader() {
  return std::string(kJsonMark) + ",\"version\":\"" + kVersionText + "\",\"release\":\"" +
         kReleaseVersion + "\"}\n";
}

// Every row gets its path, kind, clean flag and outcome; the members from "end" to "format_of" are
// written only for kProgram. A reader should therefore look at the kind before expecting them.
std::string JsonRecord(const Row& row) {
  // The first member has no comma and each later one brings its own in front, so optional members
  // can be left out without leaving a stray comma.
  std::string j = "{" + JsonName("path", row.path);
  j += ",\"kind\":\"" + std::string(KindName(row.kind)) + "\"";
  j += ",\"clean\":" + std::string(RowIsClean(row) ? "true" : "false");
  j += ",\"outcome\":" + JsonString(OutcomeText(row));
  if (row.kind == FoundKind::kProgram) {
    j += ",\"end\":\"" + std::string(EndName(row.end.kind)) + "\"";
    j += ",\"exit_code\":" + std::to_string(row.exit_code);
    // A complete end is written as failure 0 whatever end.number holds.
    j += ",\"failure\":" + std::to_string(row.end.kind == EndKind::kComplete ? 0 : row.end.number);
    j += ",\"line\":" + std::to_string(row.line_count);
    j += ",\"message\":" + JsonString(row.message);
    j += ",\"lines\":{";
    for (std::size_t k = 0; k < kLineKinds; ++k) {
      if (k != 0) j += ",";
      // JsonString supplies the quotes of the key here, so only the colon is added.
      j += JsonString(LineKindName(k)) + ":" + std::to_string(row.lines[k]);
    }
    j += "},\"tables\":[";
    for (std::size_t i = 0; i < row.tables.size(); ++i) {
      const TableLook& t = row.tables[i];
      if (i != 0) j += ",";
      j += "{" + JsonName("name", t.name) + ",\"failure\":" + std::to_string(t.failure) +
           ",\"missing\":" + (IsMissingTable(t) ? "true" : "false") +
           ",\"at_run_time\":" + (t.at_run_time ? "true" : "false") +
           ",\"not_use_line\":" + (t.not_use_line ? "true" : "false") +
           ",\"table_kind\":" + JsonString(t.kind) +
           ",\"read_only\":" + (t.read_only ? "true" : "false") + "}";
    }
    j += "],\"lf_ended\":" + std::string(row.lf_ended ? "true" : "false");
    j += ",\"bytes\":" + std::to_string(row.size.bytes) +
         ",\"all_lines\":" + std::to_string(row.size.lines) +
         ",\"unreached\":" + std::to_string(row.unreached) +
         ",\"lines_left\":" + std::to_string(LinesLeft(row)) +
         ",\"translated_share\":" + JsonString(TranslatedShare(row));
    const StatementCounts& st = row.facts.counts;
    j += ",\"statements\":{\"with_call\":" + std::to_string(st.with_call) +
         ",\"left\":" + std::to_string(st.left) + ",\"other\":" + std::to_string(st.other) + "}";
    j += "," + JsonNames("calls", row.facts.calls) + "," + JsonNames("formats", row.facts.formats);
    // Here an entry needs no path, since the record itself belongs to one program; JsonFindings
    // adds the path to its own list.
    j += ",\"path_lines\":" + JsonList(row.facts.path_lines, [](const PathLine& p) {
           return "{\"line\":" + std::to_string(p.line) + ",\"text\":" + JsonString(p.text) + "}";
         });
    // Both objects depend on free_form having a value: fixed_columns is written beside it for
    // comparison and is absent without it.
    if (const std::optional<freeform::FreeFormCounts>& f = row.free_form) {
      j += ",\"free_form\":{\"translated\":" + std::to_string(f->translated) +
           ",\"left_for_hand\":" + std::to_string(f->for_hand) +
           ",\"other\":" + std::to_string(f->other) + "}";
      j += ",\"fixed_columns\":{\"end\":\"" + std::string(EndName(row.fixed_end.kind)) +
           "\",\"failure\":" +
           std::to_string(row.fixed_end.kind == EndKind::kComplete ? 0 : row.fixed_end.number) +
           ",\"line\":" + std::to_string(row.fixed_line_count) + "}";
    }
    // A program without screen counts gets an explicit null, whereas free_form is simply left out.
    // The not_reached count comes from the row's facts, not from the optional count.
    if (const std::optional<screens::ScreenCount>& c = row.screens) {
      j += ",\"screens\":{\"statements\":" + std::to_string(c->statements) +
           ",\"same_place\":" + std::to_string(c->same_place) +
           ",\"drawn_otherwise\":" + std::to_string(c->drawn_otherwise) +
           ",\"fill_dropped\":" + std::to_string(c->fill_dropped) +
           ",\"elsewhere\":" + std::to_string(c->elsewhere) +
           ",\"by_hand\":" + std::to_string(c->by_hand) +
           ",\"not_placed\":" + std::to_string(c->not_placed) +
           ",\"unasked_calls\":" + std::to_string(c->unasked_calls) +
           ",\"clears_by_hand\":" + std::to_string(c->clears_by_hand) +
           ",\"not_reached\":" + std::to_string(row.facts.screens_not_reached) + "}";
    } else {
      j += ",\"screens\":null";
    }
    // From here on an empty text means the member is absent, not written as an empty string.
    if (!row.output_taken_by.empty()) j += "," + JsonName("output_taken_by", row.output_taken_by);
    if (!row.page.empty()) j += ",\"page\":" + JsonString(row.page);
    // The table and its flag are written only along with format_of.
    if (!row.format_of.empty()) {
      j += "," + JsonName("format_of", row.format_of) + "," +
           JsonName("format_table", row.format_table) +
           ",\"screens_with_table\":" + (row.screens_with_table ? "true" : "false");
    }
  }
  // Outside the kProgram block, so a row of any kind can carry its problem.
  if (!row.problem.empty()) j += ",\"problem\":" + JsonString(row.problem);
  return j + "}\n";
}

std::string JsonFindings(const SurveyTotals& t, const SurveyFindings& f) {
  // The "unchanged" total is read from slot 0 of the line counts, so reordering those slots would
  // change what it reports.
  std::string j =
      "{\"totals\":{\"programs\":" + std::to_string(t.programs) +
      ",\"complete\":" + std::to_string(t.complete) + ",\"failed\":" + std::to_string(t.failed) +
      ",\"clean\":" + std::to_string(t.clean) +
      ",\"not_surveyed\":" + std::to_string(t.not_surveyed) +
      ",\"tables_missing\":" + std::to_string(t.missing_tables) +
      ",\"lf_ended\":" + std::to_string(t.lf_ended) + ",\"bytes\":" + std::to_string(t.size.bytes) +
      ",\"all_lines\":" + std::to_string(t.size.lines) +
      ",\"unreached\":" + std::to_string(t.unreached) +
      ",\"unchanged\":" + std::to_string(t.lines[0]) +
      ",\"statements_left\":" + std::to_string(t.statements_left) +
      ",\"screen_statements\":" + std::to_string(t.screens.statements) +
      ",\"screens_in_place\":" + std::to_string(t.screens.same_place) +
      ",\"screens_not_reached\":" + std::to_string(t.screens_not_reached) + "}";
  // "first" is a single name written as a pair, while "elsewhere" is a list of path objects that
  // may be empty.
  j += ",\"blockers\":" + JsonList(f.blockers, [](const Blocker& b) {
         return "{\"cause\":" + JsonString(CauseName(b.cause)) + "," + JsonName("table", b.table) +
                ",\"failure\":" + std::to_string(b.failure) +
                ",\"programs\":" + std::to_string(b.programs) + "," + JsonName("first", b.first) +
                ",\"elsewhere\":" + JsonPaths(b.elsewhere) + "}";
       });
  j += ",\"path_lines\":" + JsonList(f.path_lines, [](const FlaggedLine& l) {
         return "{" + JsonName("path", l.program) + ",\"line\":" + std::to_string(l.line.line) +
                ",\"text\":" + JsonString(l.line.text) + "}";
       });
  // Three separate lists under one key: two of plain paths, and one of outside names with their
  // caller count and first caller.
  const CallRelations& c = f.calls;
  j += ",\"calls\":{\"entry_points\":" + JsonPaths(c.entry_points) +
       ",\"never_called\":" + JsonPaths(c.never_called) + ",\"outside\":" +
       JsonList(c.outside,
                [](const OutsideCall& o) {
                  return "{" + JsonName("name", o.name) +
                         ",\"callers\":" + std::to_string(o.callers) + "," +
                         JsonName("first", o.first) + "}";
                }) +
       "}";
  j += ",\"formats\":" + JsonList(c.formats, [](const FormatOwner& o) {
         return "{" + JsonName("path", o.format) + "," + JsonName("program", o.program) + "}";
       });
  return j + "}\n";
}

}  // namespace kestrel::survey
