/*
 * Finds the frame that a style name stands for and, where the source line itself spells out a
 * matching frame at fixed columns, prefers the characters written there.
 */
#include "preview/frame_styles.h"

#include <cctype>

namespace kestrel::screens {

std::optional<std::string> StyleFrame(std::string_view style) {
  struct Style {
    std::string_view name;
    const char* frame;
  };
  static constexpr Style kStyles[] = {
      {"singleline", "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3"},
      {"doubleline", "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA"},
      {"noline", "        "},
  };
  std::string lower;
  for (char c : style) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Style& s : kStyles) {
    if (lower == s.name) return std::string(s.frame);
  }
  return std::nullopt;
}

std::string SourceFrame(std::string_view source_line, const std::string& style_frame) {
  constexpr std::size_t kFrameCol = 20, kKeywordCol = 15;
  // The length test comes first because column 20 is read next; columns count from 1, hence each
  // minus one.
  if (source_line.size() < kFrameCol || source_line.substr(kKeywordCol - 1, 3) != "BOX" ||
      source_line[kFrameCol - 1] != style_frame[0]) {
    return style_frame;
  }
  const char quote = source_line[kFrameCol - 2];
  std::string_view given = source_line.substr(kFrameCol - 1);
  const bool quoted = quote == '"' || quote == '\'';
  if (quoted) given = given.substr(0, given.find(quote));
  given = given.substr(0, 9);
  std::string frame(given);
  // Against a style of eight characters, a frame of three takes its last five from the style;
  // eight or nine stay as written.
  if (frame.size() < style_frame.size()) frame += style_frame.substr(frame.size());
  return frame;
}

}  // namespace kestrel::screens
