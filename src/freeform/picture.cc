/*
 * Reads a PICTURE as a function part after @ and a template, which SplitPicture separates for the
 * other functions, and works out ahead what it can: the text it makes of a literal, its width and
 * decimals, or whether it adds nothing to a known type and size.
 */
#include "freeform/picture.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace kestrel::freeform {

PictureParts SplitPicture(std::string_view picture) {
  // "@! XXX" gives ! and XXX, "@!" gives ! and no template, and a picture without @ is all
  // template. Both parts are views into picture, which must outlive them.
  if (picture.empty() || picture[0] != '@') return {{}, picture};
  const std::size_t blank = picture.find(' ');
  if (blank == std::string_view::npos) return {picture.substr(1), {}};
  return {picture.substr(1, blank - 1), picture.substr(blank + 1)};
}

std::optional<std::string> ApplyPicture(std::string_view text, std::string_view picture) {
  const PictureParts parts = SplitPicture(picture);
  if (parts.functions.find_first_not_of('!') != std::string_view::npos) return std::nullopt;
  std::string out(text);
  if (!parts.functions.empty()) out = AsciiUpper(out);
  if (parts.template_text.empty()) return out;
  // The template sets the length: "ab" under XXXX gains two blanks, and "abcd" under !XX becomes
  // "Abc".
  out.resize(parts.template_text.size(), ' ');
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char symbol = parts.template_text[i];
    if (symbol == '!') {
      out[i] = AsciiUpper(out[i]);
    } else if (std::string_view("X9#AN").find(symbol) == std::string_view::npos) {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<PictureShape> TemplateShape(std::string_view picture, char type) {
  const std::string_view t = SplitPicture(picture).template_text;
  if (t.empty()) return std::nullopt;
  const std::size_t point = t.find('.');
  // 999.99 gives a width of 6, point included, and 6 - 3 - 1 = 2 decimals.
  const int decimals =
      type == 'N' && point != std::string_view::npos ? static_cast<int>(t.size() - point - 1) : 0;
  return PictureShape{static_cast<int>(t.size()), decimals};
}

bool PictureOnlyShapes(std::string_view picture, char type, int length, int decimals) {
  const PictureParts parts = SplitPicture(picture);
  const std::string_view t = parts.template_text;
  if (!parts.functions.empty() || static_cast<int>(t.size()) != length) return false;
  const auto all_of = [&](std::string_view symbols) {
    return std::all_of(t.begin(), t.end(),
                       [&](char c) { return symbols.find(c) != std::string_view::npos; });
  };
  switch (type) {
    case 'C':
      return all_of("X");
    case 'L':
      return t == "L";
    case 'N': {
      const std::size_t point = t.find('.');
      const int after =
          point == std::string_view::npos ? 0 : static_cast<int>(t.size() - point - 1);
      // For length 5 and 2 decimals, 99.99 passes, while 999.9 has the right length but fails on
      // its single decimal.
      return all_of("9#.") && std::count(t.begin(), t.end(), '.') <= 1 && after == decimals;
    }
    default:
      return false;
  }
}

}  // namespace kestrel::freeform
