#include "dbase/picture.h"

#include <algorithm>

#include "dbase/text_scan.h"
#include "platform/ascii_case.h"

namespace kestrel::dbase {

PictureParts SplitPicture(std::string_view picture) {
  if (picture.empty() || picture[0] != '@') return {{}, picture};
  const std::size_t blank = picture.find(' ');
  if (blank == std::string_view::npos) return {picture.substr(1), {}};
  return {picture.substr(1, blank - 1), picture.substr(blank + 1)};
}

namespace {

struct Functions {
  bool upper = false;         // !
  bool insert = false;        // R: a template's other characters go between the text's
  std::optional<int> scroll;  // S<n>
  bool other = false;         // one not worked out here
};

Functions ReadFunctions(std::string_view functions) {
  Functions f;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const char c = AsciiUpper(functions[i]);
    if (c == '!') {
      f.upper = true;
    } else if (c == 'R') {
      f.insert = true;
    } else if (c == 'S' && i + 1 < functions.size() && IsDigit(functions[i + 1])) {
      int n = 0;
      while (i + 1 < functions.size() && IsDigit(functions[i + 1]) && n < 1000)
        n = n * 10 + (functions[++i] - '0');
      f.scroll = n;
    } else if (c != ' ') {
      f.other = true;
    }
  }
  return f;
}

}  // namespace

std::optional<std::string> ApplyPicture(std::string_view text, std::string_view picture) {
  const PictureParts parts = SplitPicture(picture);
  return ApplyPicture(text, parts.functions, parts.template_text);
}

std::optional<std::string> ApplyPicture(std::string_view text, std::string_view functions,
                                        std::string_view template_text) {
  const Functions f = ReadFunctions(functions);
  if (f.other) return std::nullopt;
  std::string out;
  if (template_text.empty()) {
    out = text;
  } else {
    std::size_t next = 0;
    for (const char symbol : template_text) {
      const char c = next < text.size() ? text[next] : ' ';
      if (std::string_view("X9#AN!").find(symbol) != std::string_view::npos) {
        out += symbol == '!' ? AsciiUpper(c) : c;
        ++next;
      } else if (symbol == 'L' || symbol == 'Y') {
        return std::nullopt;
      } else {
        out += symbol;
        if (!f.insert) ++next;
      }
    }
  }
  if (f.upper) out = AsciiUpper(out);
  if (f.scroll) out.resize(static_cast<std::size_t>(*f.scroll), ' ');
  return out;
}

std::optional<int> ScrollWidth(std::string_view functions) {
  return ReadFunctions(functions).scroll;
}

std::optional<int> PictureWidth(std::string_view functions, std::string_view template_text) {
  if (const std::optional<int> scroll = ScrollWidth(functions)) return scroll;
  if (template_text.empty()) return std::nullopt;
  return static_cast<int>(template_text.size());
}

std::optional<PictureShape> TemplateShape(std::string_view picture, char type) {
  const std::string_view t = SplitPicture(picture).template_text;
  if (t.empty()) return std::nullopt;
  const std::size_t point = t.find('.');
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
      return all_of("9#.") && std::count(t.begin(), t.end(), '.') <= 1 && after == decimals;
    }
    default:
      return false;
  }
}

}  // namespace kestrel::dbase
