// One row as one line of JSON (JSON Lines: one object per line, in path
// order). Every text is the UTF-8 form of its code page 437 glyphs, so any
// byte of a name or a message comes out as a valid, printable character.
#pragma once

#include <string>
#include <string_view>

#include "survey/survey_row.h"

namespace kestrel::survey {

std::string JsonRecord(const Row& row);

// The first record of every JSON file of the survey: the program and its
// version. Its start is the mark by which a later survey knows the file is
// its own and may write over it.
inline constexpr std::string_view kJsonMark = "{\"generator\":\"kestrel-survey\"";
std::string JsonHeader();

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// The name of a row's kind as JSON and the page give it.
std::string_view KindName(FoundKind kind);
// The name of an end: "complete", "runtime_error", "report", "interrupted".
std::string_view EndName(EndKind kind);

}  // namespace kestrel::survey
