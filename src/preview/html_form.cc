#include "preview/html_form.h"

#include <algorithm>
#include <vector>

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

// The column ruler as a stylesheet's text: tens above units, counted
// from 0 as dBASE counts.
std::string ColumnRuler() {
  std::string tens, units;
  for (int col = 0; col < ScreenPicture::kCols; ++col) {
    tens += col % 10 == 0 ? static_cast<char>('0' + col / 10 % 10) : ' ';
    units += static_cast<char>('0' + col % 10);
  }
  return tens + "\\A " + units;
}

// The row ruler, a number a line, from 0.
std::string RowRuler() {
  std::string rows;
  for (int row = 0; row < ScreenPicture::kRows; ++row) {
    if (row > 0) rows += "\\A ";
    rows += std::to_string(row);
  }
  return rows;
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
      // A grid's rows are one run of text, a line per row, in a monospaced
      // font whose box-drawing glyphs fill the cell, so that frames join and
      // a browser can find and copy a row as the screen shows it. A row
      // ends at its last cell that shows anything; the grid's width is set
      // here. The rulers are the stylesheet's, read and never copied.
      ".grid{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,monospace;"
      "font-size:13px;line-height:normal;background:#000;color:#aaa;padding:.25em;"
      "border:1px solid #555;white-space:pre;display:grid;grid-template-columns:3ch auto;"
      "column-gap:1ch}"
      ".grid::before,.grid::after{color:#777;background:#181818;user-select:none}"
      ".grid::before{grid-column:1/3;padding-left:4ch;content:\"" +
      ColumnRuler() +
      "\"}"
      ".grid::after{grid-row:2;grid-column:1;text-align:right;content:\"" +
      RowRuler() +
      "\"}"
      ".r{grid-row:2;grid-column:2;tab-size:8}.r i{font-style:normal}"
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

// The classes of a cell's colours inside a grid, whose own are the
// screen's usual grey on black.
std::string GridClasses(uint8_t attr, bool differs, bool past) {
  std::string out;
  const auto add = [&](char kind, int value = -1) {
    if (!out.empty()) out += ' ';
    out += kind;
    if (value >= 0) out += std::to_string(value);
  };
  if ((attr & 0x0F) != 7) add('f', attr & 0x0F);
  if ((attr >> 4 & 0x07) != 0) add('b', attr >> 4 & 0x07);
  if (differs) add('d');
  if (past) add('u');
  return out;
}

// Cells `col` to `end` of a row: blanks that reach a tab stop as a tab,
// which the grid shows as the blanks, in their run's colours, and a copy of
// the row keeps in its columns.
void AppendCells(std::string& out, const Screen& s, int row, int col, int end) {
  constexpr int kTab = 8;
  const auto blank = [&](int c) { return s.picture.At(c, row).ch == ' '; };
  for (int c = col; c <= end;) {
    const int stop = ((c - 1) / kTab + 1) * kTab;  // the last cell before the next stop
    int reach = c;
    while (reach <= stop && reach <= end && blank(reach)) ++reach;
    if (reach == stop + 1 && stop > c) {
      out += '\t';
      c = reach;
    } else {
      AppendEscaped(out, s.picture.At(c, row).ch);
      ++c;
    }
  }
}

// A run of cells of one colour, one element and one state of differing or
// of lying past kestrel's stop.
struct Run {
  int col = 0, end = 0, element = -1;
  std::string classes;
};

// The runs of a row up to its last cell that shows anything: the blank
// cells that end a row are left out.
std::vector<Run> RowRuns(const Preview& preview, const Screen& s, const ScreenPair& pair, int row) {
  const auto differs = [&](int c) { return CellDiffers(pair, c, row); };
  const auto past = [&](int c) { return CellPastStop(preview, pair, c, row); };
  const auto shown = [&](int c) {
    const PictureCell& cell = s.picture.At(c, row);
    return cell.ch != ' ' || (cell.attr & 0x70) != 0 || cell.element >= 0 || differs(c) || past(c);
  };
  int last = ScreenPicture::kCols;
  while (last >= 1 && !shown(last)) --last;
  std::vector<Run> runs;
  for (int col = 1; col <= last;) {
    const PictureCell& first = s.picture.At(col, row);
    int end = col;
    while (end < last) {
      const PictureCell& next = s.picture.At(end + 1, row);
      if (next.attr != first.attr || next.element != first.element ||
          differs(end + 1) != differs(col) || past(end + 1) != past(col))
        break;
      ++end;
    }
    runs.push_back({col, end, first.element, GridClasses(first.attr, differs(col), past(col))});
    col = end + 1;
  }
  return runs;
}

std::string HoverAttribute(const Screen& s, int element) {
  const Element& e = s.elements[static_cast<std::size_t>(element)];
  const std::string hover(s.Hover(e));
  return " title=\"" + Escaped(hover.empty() ? "" : hover + "\n") + "line " +
         std::to_string(e.line) + "\"";
}

// A run as an `i` (the shortest tag that holds text) with its classes and,
// where `hover`, its element's hover; one in the grid's own colours that
// tells nothing is bare text.
void AppendRun(std::string& out, const Screen& s, int row, const Run& run, bool hover) {
  const bool titled = hover && run.element >= 0;
  const bool tagged = titled || !run.classes.empty();
  if (tagged) {
    out += "<i";
    if (!run.classes.empty()) out += " class=\"" + run.classes + "\"";
    if (titled) out += HoverAttribute(s, run.element);
    out += ">";
  }
  AppendCells(out, s, row, run.col, run.end);
  if (tagged) out += "</i>";
}

// Runs `lo` to `hi` (past the last) of a row, inside the hover of the
// drawing `outer` (-1: none), whose own runs need no hover of their own
// there. A drawing in the grid's own colours that other drawings split
// on the row (a frame about a text) tells its hover once, around them: the
// innermost hover is the one shown.
void AppendRuns(std::string& out, const Screen& s, int row, const std::vector<Run>& runs,
                std::size_t lo, std::size_t hi, int outer) {
  for (std::size_t i = lo; i < hi;) {
    const Run& run = runs[i];
    std::size_t close = i;
    if (run.element >= 0 && run.classes.empty() && run.element != outer) {
      for (std::size_t j = i + 1; j < hi && runs[j].element >= 0; ++j)
        if (runs[j].element == run.element) close = j;
    }
    if (close == i) {
      AppendRun(out, s, row, run, run.element != outer);
      ++i;
      continue;
    }
    out += "<i" + HoverAttribute(s, run.element) + ">";
    AppendRuns(out, s, row, runs, i, close + 1, run.element);
    out += "</i>";
    i = close + 1;
  }
}

void AppendGrid(std::string& out, const Preview& preview, std::string_view side,
                const std::string& name, const Screen* screen, const ScreenPair& pair,
                std::size_t number) {
  static const Screen kBlank{};
  const Screen& s = screen ? *screen : kBlank;
  out += "<figure><figcaption><b>" + std::string(side) + "</b> " +
         Escaped(ScreenTitle(name, screen)) + "</figcaption><div class=\"grid\" data-screen=\"" +
         std::to_string(number) + "\" data-file=\"" + Escaped(name) + "\"><div class=\"r\">";
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    if (row > 1) out += '\n';
    const std::vector<Run> runs = RowRuns(preview, s, pair, row);
    AppendRuns(out, s, row, runs, 0, runs.size(), -1);
  }
  out += "</div></div></figure>";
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
