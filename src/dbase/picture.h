// What a constant PICTURE means where the calls cannot carry one: applied
// to a SAY's literal it changes the text itself; on a GET it may say no
// more than the field's type, length and decimals, which SayGet carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::dbase {

// A PICTURE's "@" functions (without the "@") and its template.
struct PictureParts {
  std::string_view functions;
  std::string_view template_text;
};
PictureParts SplitPicture(std::string_view picture);

// The characters dBASE shows for the literal `text` under `picture`: the
// function "!" upper-cases, "S<n>" shows n characters; a template shows one
// character for each of its symbols (X 9 # A N, "!" upper-cased), cut or
// padded with blanks to its length, and its other characters where they
// stand, over the text's or, with the function "R", between them. None for
// anything else (other functions, a logical's symbols).
std::optional<std::string> ApplyPicture(std::string_view text, std::string_view picture);
// The same with the functions apart (a FUNCTION clause's, and a PICTURE's
// own), without their "@".
std::optional<std::string> ApplyPicture(std::string_view text, std::string_view functions,
                                        std::string_view template_text);

// n for the function "S<n>": shown n wide, scrolled; none without it.
std::optional<int> ScrollWidth(std::string_view functions);
// The width a field is shown in: n for the function "S<n>", else the
// template's length; none where neither is given.
std::optional<int> PictureWidth(std::string_view functions, std::string_view template_text);

// Whether a GET's PICTURE only restates what SayGet carries: no function,
// and a template of the field's length: all X for a character field, 9 or
// # with the point at its decimals for a number, L for a logical.
bool PictureOnlyShapes(std::string_view picture, char type, int length, int decimals);

// The width and decimals a PICTURE's template gives a variable of `type`
// (C or N); none when it has no template.
struct PictureShape {
  int width = 0;
  int decimals = 0;
};
std::optional<PictureShape> TemplateShape(std::string_view picture, char type);

}  // namespace kestrel::dbase
