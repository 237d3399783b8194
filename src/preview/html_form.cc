#include "preview/html_form.h"

#include "platform/codepage/cp437.h"
#include "preview/page_file.h"

namespace kestrel::screens {
namespace {

// The text palette in CGA order.
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// A code page 437 byte as its UTF-8 glyph, safe inside an element or an
// attribute.
void AppendEscaped(std::string& out, unsigned char b) {
  switch (b) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\n':
      out += "&#10;";
      break;  // a line break inside a hover
    default:
      AppendGlyph(out, b, true);
  }
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (char c : bytes) AppendEscaped(out, static_cast<unsigned char>(c));
  return out;
}

// The shades, box-drawing lines and blocks of code page 437.
bool IsLineOrBlock(uint8_t byte) { return byte >= 0xB0 && byte <= 0xDF; }

std::string Style() {
  std::string css =
      "body{background:#202020;color:#e0e0e0;font-family:sans-serif;margin:1em}"
      "h2{font-size:1em;font-weight:normal;margin:1.5em 0 .4em}"
      ".pair{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start}"
      // Every character cell is a box of its own, one 1ch wide and a fixed
      // height tall, its glyph centred and clipped: a glyph that comes from
      // another font, or a fraction of a pixel lost to zoom, cannot shift
      // the cells after it, so frames stay straight. The height is a little
      // under DejaVu Sans Mono's glyph height, so that the clipped
      // box-drawing glyphs of rows above each other touch.
      ".grid{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,monospace;"
      "font-size:1rem;white-space:pre;background:#000;padding:.25em;"
      "border:1px solid #555;width:80ch}"
      ".r,.r>span{display:flex}"
      ".r i{display:flex;justify-content:center;align-items:center;flex:none;"
      "width:1ch;height:1.15em;overflow:hidden;font-style:normal;line-height:normal}"
      // Lines and blocks reach a little into the cells beside them, so that
      // no seam of antialiasing shows where two meet between pixels.
      ".r i.g{transform:scale(1.1)}"
      ".d{outline:2px solid #ff00ff;outline-offset:-2px}"
      "ul{margin:.4em 0;font-size:.9em;font-family:'DejaVu Sans Mono','Liberation Mono',"
      "Consolas,monospace}"
      "nav ol{columns:2 40em;font-size:.9em}a{color:#8cf}"
      ".summary{font-size:1.05em}";
  for (int i = 0; i < 16; ++i) {
    css += ".f" + std::to_string(i) + "{color:" + kPalette[i] + "}";
    if (i < 8) css += ".b" + std::to_string(i) + "{background:" + kPalette[i] + "}";
  }
  return css;
}

void AppendGrid(std::string& out, const std::string& name, const Screen* screen,
                const ScreenPair& pair, std::size_t number) {
  static const Screen kBlank{};
  const Screen& s = screen ? *screen : kBlank;
  out += "<div class=\"grid\" data-screen=\"" + std::to_string(number) + "\" data-file=\"" +
         Escaped(name) + "\">";
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    out += "<span class=\"r\">";
    for (int col = 1; col <= ScreenPicture::kCols;) {
      const auto differs = [&](int c) { return CellDiffers(pair, c, row); };
      const PictureCell& first = s.picture.At(col, row);
      int end = col;
      while (end < ScreenPicture::kCols) {
        const PictureCell& next = s.picture.At(end + 1, row);
        if (next.attr != first.attr || next.element != first.element ||
            differs(end + 1) != differs(col))
          break;
        ++end;
      }
      out += "<span class=\"f" + std::to_string(first.attr & 0x0F) + " b" +
             std::to_string((first.attr >> 4) & 0x07) + (differs(col) ? " d" : "") + "\"";
      if (first.element >= 0) {
        const Element& e = s.elements[static_cast<std::size_t>(first.element)];
        out += " title=\"" + Escaped(e.hover.empty() ? "" : e.hover + "\n") + "line " +
               std::to_string(e.line) + "\"";
      }
      out += ">";
      // One <i> a cell: the shortest element that the style can box.
      for (int c = col; c <= end; ++c) {
        const uint8_t ch = s.picture.At(c, row).ch;
        out += IsLineOrBlock(ch) ? "<i class=\"g\">" : "<i>";
        AppendEscaped(out, ch);
        out += "</i>";
      }
      out += "</span>";
      col = end + 1;
    }
    out += "</span>";
  }
  out += "</div>";
}

void AppendNotes(std::string& out, const std::string& name, const Screen* screen) {
  if (screen == nullptr) return;
  for (const Note& note : screen->notes) {
    out += "<li>" + Escaped(name) + " line " + std::to_string(note.line) + ", " +
           Escaped(note.text) + "</li>";
  }
}

}  // namespace

std::string Summary(const Preview& preview) {
  const ScreenCount& c = preview.program.count;
  const std::size_t screens = preview.program.screens.size();
  std::string out = std::to_string(screens) + (screens == 1 ? " screen; " : " screens; ") +
                    std::to_string(c.statements) +
                    " @ statements: " + std::to_string(c.same_place) + " translated in place, " +
                    std::to_string(c.by_hand) + " left by hand, " + std::to_string(c.elsewhere) +
                    " placed elsewhere, " + std::to_string(c.drawn_otherwise + c.fill_dropped) +
                    " drawn otherwise, " + std::to_string(c.not_placed) + " not placed";
  if (preview.pascal) {
    int differing = 0;
    for (const ScreenPair& pair : preview.pairs) differing += pair.differing > 0 ? 1 : 0;
    out += "; " + std::to_string(differing) + " of " + std::to_string(preview.pairs.size()) +
           " pairs differ (paired " +
           (preview.paired_by_line ? "by source line" : "by procedure name and content") + ")";
  }
  return out;
}

void HtmlForm(const Preview& preview, const std::function<bool(std::string_view)>& put) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">" + std::string(kPageMark) +
      "<meta name=\"viewport\" content=\"width=device-width\">"
      "<title>Screens of " +
      Escaped(preview.program.name) + "</title><style>" + Style() +
      "</style></head><body>\n<h1>Screens of " + Escaped(preview.program.name) + "</h1>\n";
  out += "<p class=\"summary\">" + Escaped(Summary(preview)) + "</p>\n";
  if (preview.pairs.empty()) out += "<p>No screen is drawn.</p>\n";
  if (!preview.pairs.empty()) {
    out += "<nav><ol>";
    std::size_t number = 0;
    for (const ScreenPair& pair : preview.pairs) {
      out += "<li><a href=\"#s" + std::to_string(++number) + "\">" +
             Escaped(PairTitle(preview, pair)) + "</a></li>";
    }
    out += "</ol></nav>\n";
  }
  if (!put(out)) return;
  std::size_t number = 0;
  for (const ScreenPair& pair : preview.pairs) {
    ++number;
    out = "<section id=\"s" + std::to_string(number) + "\"><h2>" +
          Escaped(PairTitle(preview, pair)) + "</h2><div class=\"pair\">";
    AppendGrid(out, preview.program.name, pair.program, pair, number);
    if (preview.pascal) AppendGrid(out, preview.pascal->name, pair.pascal, pair, number);
    out += "</div><ul>";
    AppendNotes(out, preview.program.name, pair.program);
    if (preview.pascal) {
      AppendNotes(out, preview.pascal->name, pair.pascal);
      for (const Cause& cause : pair.causes)
        out += "<li>" + Escaped(CauseText(preview, cause)) + "</li>";
      for (int row = 1; row <= ScreenPicture::kRows; ++row) {
        const std::string differs = DifferingRow(pair, row);
        if (!differs.empty()) out += "<li>" + differs + "</li>";
      }
    }
    out += "</ul></section>\n";
    if (!put(out)) return;
  }
  put("</body></html>\n");
}

std::string HtmlEscaped(std::string_view bytes) { return Escaped(bytes); }

}  // namespace kestrel::screens
