// One row as one line of JSON (JSON Lines: one object per line, in path
// order), after the header record and before the last, which gives the
// totals and the findings. Every text is the UTF-8 form of its code page
// 437 glyphs, so any byte of a name or a message comes out as a valid,
// printable character; each name has its bytes beside it (JsonBytes), so
// that a script can open the file it names.
#pragma once

#include <string>
#include <string_view>

#include "survey/survey_findings.h"
#include "survey/survey_row.h"
#include "survey/survey_totals.h"

namespace kestrel::survey {

std::string JsonRecord(const Row& row);

// The last record: {"totals":{...},"blockers":[...],"path_lines":[...],
// "calls":{...},"formats":[...]}.
std::string JsonFindings(const SurveyTotals& totals, const SurveyFindings& findings);

// The first record of every JSON file of the survey: the program and its
// version. Its start is the mark by which a later survey knows the file is
// its own and may write over it.
inline constexpr std::string_view kJsonMark = "{\"generator\":\"kestrel-survey\"";
std::string JsonHeader();

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// `bytes` as a JSON string of one character per byte: a byte below 0x80
// that is no control stands as itself, every other as \u00XX, so that
// the string's characters taken as Latin-1 are the bytes.
std::string JsonBytes(std::string_view bytes);

// The name of a row's kind as JSON and the page give it.
std::string_view KindName(FoundKind kind);
// The name of an end: "complete", "runtime_error", "report", "interrupted".
std::string_view EndName(EndKind kind);

}  // namespace kestrel::survey
