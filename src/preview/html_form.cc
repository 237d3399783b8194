#include "preview/html_form.h"

#include <algorithm>

#include "platform/codepage/cp437.h"
#include "preview/findings.h"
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

std::string Style() {
  std::string css =
      "body{background:#202020;color:#e0e0e0;font-family:sans-serif;margin:1em}"
      "h2{font-size:1em;font-weight:normal;margin:1.5em 0 .4em}"
      // Two grids side by side need about 1,340 px at this size: a
      // 1,400 px window shows a pair in one row, a narrower one stacks it.
      ".pair{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start}"
      "figure{margin:0}figcaption{font-size:.9em;margin:0 0 .2em}"
      "figcaption b{display:inline-block;min-width:4em}"
      // Each row is one run of text in a monospaced font whose box-drawing
      // glyphs fill the cell, so that frames join and a browser can find
      // and copy a row as the screen shows it.
      ".grid{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,monospace;"
      "font-size:13px;line-height:normal;background:#000;padding:.25em;"
      "border:1px solid #555;white-space:pre}"
      ".l{display:flex}.r{display:block}"
      // The rulers are read, not copied.
      ".n,.cr{color:#777;background:#181818;user-select:none}"
      ".n{width:3ch;flex:none;text-align:right;margin-right:1ch}.cr{padding-left:4ch}"
      // A differing cell keeps its glyph and colour on a magenta ground.
      ".d{background:#6a006a!important}"
      // A cell past the line where kestrel stopped: drawn, never translated.
      ".u{background:#4a4a00!important}"
      "ul{margin:.4em 0;font-size:.9em;font-family:'DejaVu Sans Mono','Liberation Mono',"
      "Consolas,monospace;list-style:none;padding-left:1em}"
      "li.x::before{content:'! ';color:#ff55ff}li.o::before{content:'  '}"
      "h3{font-size:.95em;margin:.6em 0 .1em}"
      ".legend{font-size:.9em}.legend span{padding:0 .3em}"
      ".same{color:#8d8}.differ{color:#f8f}.untranslated{color:#dd6}"
      "nav table{border-collapse:collapse;font-size:.9em}nav td{padding:0 .6em}a{color:#8cf}"
      ".summary{font-size:1.05em}";
  for (int i = 0; i < 16; ++i) {
    css += ".f" + std::to_string(i) + "{color:" + kPalette[i] + "}";
    if (i < 8) css += ".b" + std::to_string(i) + "{background:" + kPalette[i] + "}";
  }
  return css;
}

std::string ColourClasses(uint8_t attr) {
  std::string out = "f";
  out.append(std::to_string(attr & 0x0F)).append(" b").append(std::to_string((attr >> 4) & 0x07));
  return out;
}

// The column ruler: tens above units, counted from 0 as dBASE counts.
void AppendColumnRuler(std::string& out) {
  std::string tens, units;
  for (int col = 0; col < ScreenPicture::kCols; ++col) {
    tens += col % 10 == 0 ? static_cast<char>('0' + col / 10 % 10) : ' ';
    units += static_cast<char>('0' + col % 10);
  }
  out += "<div class=\"cr\">" + tens + "</div><div class=\"cr\">" + units + "</div>";
}

// One row: a span per run of cells of one colour, one element (its hover)
// and one state of differing or of lying past kestrel's stop.
void AppendRow(std::string& out, const Preview& preview, const Screen& s, const ScreenPair& pair,
               int row) {
  out +=
      "<div class=\"l\"><span class=\"n\">" + std::to_string(row - 1) + "</span><span class=\"r\">";
  const auto differs = [&](int c) { return CellDiffers(pair, c, row); };
  const auto past = [&](int c) { return CellPastStop(preview, pair, c, row); };
  for (int col = 1; col <= ScreenPicture::kCols;) {
    const PictureCell& first = s.picture.At(col, row);
    int end = col;
    while (end < ScreenPicture::kCols) {
      const PictureCell& next = s.picture.At(end + 1, row);
      if (next.attr != first.attr || next.element != first.element ||
          differs(end + 1) != differs(col) || past(end + 1) != past(col))
        break;
      ++end;
    }
    out += "<span class=\"" + ColourClasses(first.attr) + (differs(col) ? " d" : "") +
           (past(col) ? " u" : "") + "\"";
    if (first.element >= 0) {
      const Element& e = s.elements[static_cast<std::size_t>(first.element)];
      const std::string hover(s.Hover(e));
      out += " title=\"" + Escaped(hover.empty() ? "" : hover + "\n") + "line " +
             std::to_string(e.line) + "\"";
    }
    out += ">";
    for (int c = col; c <= end; ++c) AppendEscaped(out, s.picture.At(c, row).ch);
    out += "</span>";
    col = end + 1;
  }
  out += "</span></div>";
}

void AppendGrid(std::string& out, const Preview& preview, std::string_view side,
                const std::string& name, const Screen* screen, const ScreenPair& pair,
                std::size_t number) {
  static const Screen kBlank{};
  const Screen& s = screen ? *screen : kBlank;
  out += "<figure><figcaption><b>" + std::string(side) + "</b> " +
         Escaped(ScreenTitle(name, screen)) + "</figcaption><div class=\"grid\" data-screen=\"" +
         std::to_string(number) + "\" data-file=\"" + Escaped(name) + "\">";
  AppendColumnRuler(out);
  for (int row = 1; row <= ScreenPicture::kRows; ++row) AppendRow(out, preview, s, pair, row);
  out += "</div></figure>";
}

// Each group a heading and its findings; `link` gives each the screen it
// is on. What is made is given to `put` whenever it grows large.
bool AppendFindings(std::string& out, const FindingSource& source, bool link,
                    const std::function<bool(std::string_view)>& put) {
  constexpr std::size_t kPiece = 64 * 1024;
  bool open = false, going = true;
  InGroups(
      source,
      [&](FindingGroup group, int count) {
        if (open) out += "</ul>";
        out += "<h3>" + GroupHeading(group, count) + "</h3><ul>";
        open = true;
      },
      [&](std::size_t number, const Finding& f) {
        out += f.differs ? "<li class=\"x\">" : "<li class=\"o\">";
        if (link) {
          out += "<a href=\"#s" + std::to_string(number) + "\">screen " + std::to_string(number) +
                 "</a>, ";
        }
        out += Escaped(f.text) + "</li>";
        if (out.size() >= kPiece) {
          going = put(out);
          out.clear();
        }
        return going;
      });
  if (open) out += "</ul>";
  return going;
}

std::string Legend() {
  const auto sample = [](uint8_t attr, std::string_view text, std::string_view mark = "") {
    std::string out = "<span class=\"" + ColourClasses(attr) + std::string(mark) + "\">";
    for (char c : text) AppendEscaped(out, static_cast<unsigned char>(c));
    return out + "</span>";
  };
  const std::string fill(3, static_cast<char>(kExpressionFill));
  return "<p class=\"legend\">" + sample(colour::kScreen, "Text") + " a quoted text or a frame, " +
         sample(colour::kExpression, "name" + fill) +
         " an expression, padded with dots to the width it is shown in, " +
         sample(colour::kField, std::string(4, static_cast<char>(kFieldCell))) + " a field, " +
         sample(colour::kFailedField, std::string(4, static_cast<char>(kFailedCell))) +
         " a field whose table failed, " + sample(colour::kScreen, "cell", " d") +
         " cells that differ between the dBASE and the Pascal screen, " +
         sample(colour::kScreen, "cell", " u") +
         " cells drawn past the line where kestrel's translation stopped, not translated; ! a "
         "listed line that makes cells differ. The rulers and the rows that differ count from 0, "
         "row first, as "
         "dBASE's @ statements do (the Pascal's calls count from 1). Hover over a cell for the "
         "line "
         "that drew it.</p>\n";
}

// Whether a pair has anything to show in the differences form.
bool Differs(const ScreenPair& pair, const std::vector<Finding>& findings) {
  return pair.differing > 0 || !findings.empty();
}

void AppendIndex(std::string& out, const Preview& preview, bool differences_only) {
  out += "<nav><table>";
  std::size_t number = 0;
  for (const ScreenPair& pair : preview.pairs) {
    ++number;
    const std::vector<Finding> found = Findings(preview, pair);
    if (differences_only && !Differs(pair, found)) continue;
    const bool untranslated = std::any_of(found.begin(), found.end(), [](const Finding& f) {
      return f.group == FindingGroup::kNotTranslated;
    });
    out += "<tr><td>" + std::to_string(number) + "</td><td><a href=\"#s" + std::to_string(number) +
           "\">" + Escaped(PairTitle(preview, pair)) + "</a></td><td>";
    if (preview.pascal) {
      out += pair.differing > 0 ? "<span class=\"differ\">! differs</span>"
             : untranslated     ? "<span class=\"untranslated\">- not translated</span>"
                                : "<span class=\"same\">= same</span>";
    }
    out += "</td><td>" + Escaped(GroupCounts(found)) + "</td></tr>";
  }
  out += "</table></nav>\n";
}

}  // namespace

void HtmlForm(const Preview& preview, const std::function<bool(std::string_view)>& put,
              bool differences_only) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">" + std::string(kPageMark) +
      "<meta name=\"viewport\" content=\"width=device-width\">"
      "<title>Screens of " +
      Escaped(preview.program.name) + "</title><style>" + Style() + "</style></head><body>\n<h1>" +
      (differences_only ? "Differences of " : "Screens of ") + Escaped(preview.program.name) +
      "</h1>\n";
  out += "<p class=\"summary\">" + Escaped(Summary(preview)) + "</p>\n";
  if (preview.pairs.empty()) out += "<p>No screen is drawn.</p>\n";
  if (!preview.pairs.empty()) {
    out += Legend();
    AppendIndex(out, preview, differences_only);
  }
  if (differences_only) {
    out += "<section class=\"findings\">";
    const FindingSource run = RunFindings(preview);
    bool any = false;
    run([&](std::size_t, const Finding&) { any = true; });
    if (!AppendFindings(out, run, true, put)) return;
    if (!any) out += "<p>Nothing differs and nothing is left by hand.</p>";
    out += "</section>\n";
  }
  if (!put(out)) return;
  std::size_t number = 0;
  for (const ScreenPair& pair : preview.pairs) {
    ++number;
    const std::vector<Finding> found = Findings(preview, pair);
    if (differences_only && !Differs(pair, found)) continue;
    out = "<section id=\"s" + std::to_string(number) + "\"><h2>" + std::to_string(number) + ". " +
          Escaped(PairTitle(preview, pair)) + "</h2><div class=\"pair\">";
    AppendGrid(out, preview, "dBASE", preview.program.name, pair.program, pair, number);
    if (preview.pascal)
      AppendGrid(out, preview, "Pascal", preview.pascal->name, pair.pascal, pair, number);
    out += "</div>";
    if (!AppendFindings(out, PairFindings(number, found), false, put)) return;
    if (preview.pascal) {
      std::string rows;
      for (int row = 1; row <= ScreenPicture::kRows; ++row) {
        const std::string differs = DifferingRow(pair, row);
        if (!differs.empty()) rows += "<li class=\"o\">" + differs + "</li>";
      }
      if (!rows.empty()) out += "<h3>Rows that differ</h3><ul>" + rows + "</ul>";
    }
    out += "</section>\n";
    if (!put(out)) return;
  }
  put("</body></html>\n");
}

std::string HtmlEscaped(std::string_view bytes) { return Escaped(bytes); }

}  // namespace kestrel::screens
