/*
 * Builds the survey's HTML index in two stages. While the survey runs, IndexPage appends each row,
 * already made into HTML, to a file of rows; at the end Finish writes the head, findings and
 * totals and copies the rows in below them. The totals can so stand above the rows without all
 * rows being kept in memory. Open comes first, then Add for each row, then Finish once.
 */
#include "kestrel_survey/index_page.h"

#include <algorithm>

#include "kestrel_survey/json_record.h"
#include "preview/html_form.h"
#include "run/file_mark.h"

namespace kestrel::survey {
namespace {

// Marks a page as one this program wrote. Finish puts it directly after kHead, and IndexMayReplace
// counts on the length of the two together, so neither text can move without the other.
constexpr std::string_view kMark = R"(<meta name="generator" content="kestrel-survey">)";

constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
)";

// Starts by closing the title element, so Finish must append it right after the title's text.
constexpr std::string_view kStyle = R"(</title>
<style>
body{font-family:sans-serif;margin:1em 2em;color:#222}
h1{font-size:1.3em}h2{font-size:1.05em;margin:.8em 0 .2em}
table{border-collapse:collapse;font-size:.9em}
th,td{padding:.2em .5em;border-bottom:1px solid #ddd;text-align:left}
th{cursor:pointer;background:#eee;position:sticky;top:0}
th.up::after{content:" \25B2"}th.down::after{content:" \25BC"}
td.n{text-align:right;font-variant-numeric:tabular-nums}
tr.bad td{color:#a00}
.out{font-family:monospace;font-size:.9em}
.bar{display:flex;width:12em;height:.9em;background:#eee}
.bar span{display:block;height:100%}
.t{background:#3a3}.h{background:#e90}.m{background:#c33}
table.totals{margin:.3em 0}
table.totals th{cursor:default;position:static;font-weight:normal;font-size:.85em}
table.totals td{border:none;font-weight:bold}
</style></head><body>
)";

// Closes the table that Finish opens, then sorts it in the browser. The heading's class holds the
// direction: the first click sorts up, the next down. Cells compare by their data-v value, as
// numbers if both parse, so 12 comes before 100, and otherwise as text. The heading's position
// picks the cell, so headings and cells must keep the same order.
constexpr std::string_view kTail = R"(</tbody></table>
<script>
var heads = document.querySelectorAll('#rows th');
heads.forEach(function(th, col) {
  th.addEventListener('click', function() {
    var body = document.querySelector('#rows tbody');
    var down = th.classList.contains('up');
    document.querySelectorAll('#rows th').forEach(function(h) { h.className = ''; });
    th.className = down ? 'down' : 'up';
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function(a, b) {
      var x = a.cells[col].dataset.v, y = b.cells[col].dataset.v;
      var nx = parseFloat(x), ny = parseFloat(y);
      var r = (!isNaN(nx) && !isNaN(ny)) ? nx - ny : (x < y ? -1 : x > y ? 1 : 0);
      return down ? -r : r;
    });
    rows.forEach(function(r) { body.appendChild(r); });
  });
});
// "#sort=3" sorts by the fourth column at load, "#sort=3-down" the other way:
// a sorted view can be bookmarked.
var asked = /^#sort=(\d+)(-down)?$/.exec(location.hash);
if (asked && heads[asked[1]]) {
  heads[asked[1]].click();
  if (asked[2]) heads[asked[1]].click();
}
</script>
</body></html>
)";

// Every byte of a relative path that is not plainly safe in a URL, as %XX:
// the link names the very bytes of the file.
std::string UrlPath(std::string_view path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    // Made unsigned because a byte of 0x80 or more may be negative as a char, and the shift below
    // would then index outside kHex.
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '/' ||
        c == '.' || c == '-' || c == '_') {
      out += c;
    } else {
      // The high four bits come first: a blank, 0x20, becomes %20. A percent sign in a name is
      // escaped too, so a browser does not take it for the start of an escape.
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// Escapes `sort_value` but puts `html` in as it is, so callers must escape file text themselves.
// The sort value may differ from what the cell shows.
std::string Td(const std::string& sort_value, const std::string& html, bool number = false) {
  return std::string("<td") + (number ? " class=\"n\"" : "") + " data-v=\"" + HtmlText(sort_value) +
         "\">" + html + "</td>";
}

std::string NumberTd(int64_t n) { return Td(std::to_string(n), std::to_string(n), true); }

// A figure for a CSS width, without the percent sign: 1 of 3 gives 33.333333. An empty whole gives
// "0" instead of a division by zero.
std::string Percent(int64_t part, int64_t whole) {
  return whole <= 0
             ? "0"
             : std::to_string(100.0 * static_cast<double>(part) / static_cast<double>(whole));
}

// Of the screen statements: translated in place, by hand (or drawn
// otherwise), misplaced.
std::string Bar(const screens::ScreenCount& c, int64_t* translated_share) {
  // The three parts add up to `all`, so the bar is filled whenever there is a statement. The share
  // handed back for sorting is in thousandths, rounded down: 2 of 3 gives 666.
  const int64_t t = c.same_place, h = c.by_hand + OtherwiseDrawn(c), m = c.elsewhere;
  const int64_t all = t + h + m;
  *translated_share = all <= 0 ? 0 : 1000 * t / all;
  std::string title = std::to_string(t) + " translated, " + std::to_string(h) + " by hand, " +
                      std::to_string(m) + " misplaced";
  return "<div class=\"bar\" title=\"" + title +
         "\"><span class=\"t\" style=\"width:" + Percent(t, all) +
         "%\"></span><span class=\"h\" style=\"width:" + Percent(h, all) +
         "%\"></span><span class=\"m\" style=\"width:" + Percent(m, all) + "%\"></span></div>";
}

// Each of `items` as an item of a list, under its heading; "" for none.
std::string HtmlList(const std::string& heading, const std::vector<std::string>& items) {
  // The items are escaped here, the heading is not, so it must be fixed text or ready HTML.
  if (items.empty()) return {};
  std::string out = "<h2>" + heading + "</h2>\n<ul>\n";
  for (const std::string& item : items) out += "<li>" + HtmlText(item) + "</li>\n";
  return out + "</ul>\n";
}

// Gives every finding in full, where the console's text stops at ten of each. The items are built
// raw, since HtmlList escapes them.
std::string FindingsHtml(const SurveyFindings& f) {
  std::vector<std::string> items;
  for (const Blocker& b : f.blockers) items.push_back(BlockerText(b));
  std::string out = HtmlList("Blockers, by the programs each stops", items);
  // One vector serves several lists; without clearing it, the blockers would turn up again among
  // the path lines.
  items.clear();
  for (const FlaggedLine& l : f.path_lines) {
    items.push_back(l.program + " line " + std::to_string(l.line.line) + ": " + l.line.text);
  }
  out += HtmlList("Lines that move where dBASE looks for files", items);
  out += HtmlList("Entry points", f.calls.entry_points);
  out += HtmlList("Never called", f.calls.never_called);
  items.clear();
  for (const OutsideCall& o : f.calls.outside) {
    items.push_back(o.name + ": " + std::to_string(o.callers) +
                    (o.callers == 1 ? " caller" : " callers") + ", first " + o.first);
  }
  out += HtmlList("Calls to programs not in the folder", items);
  items.clear();
  for (const FormatOwner& o : f.calls.formats) {
    items.push_back(o.format + " named by " + (o.program.empty() ? "no program" : o.program));
  }
  return out + HtmlList("Format files", items);
}

}  // namespace

std::string HtmlText(std::string_view text) { return screens::HtmlEscaped(text); }

uint16_t IndexMayReplace(FileSystem& fs, const std::string& path) {
  return MayReplace(fs, path, Replaceable{kMark, kHead.size() + kMark.size()});
}

// Makes ten cells in the order of the headings in Finish. Both branches for the screens must add
// two cells, or sorting by a later column would read the wrong one.
std::string IndexRow(const Row& row) {
  const bool program = row.kind == FoundKind::kProgram;
  std::string name = HtmlText(row.path);
  // The same row needs two kinds of escaping: UrlPath for the link and HtmlText for the name
  // shown. What UrlPath returns has no character special to HTML.
  if (!row.page.empty()) name = "<a href=\"" + UrlPath(row.page) + "\">" + name + "</a>";
  std::string tr = RowIsClean(row) ? "<tr>" : "<tr class=\"bad\">";
  tr += Td(row.path, name);
  // Shown in words but sorted by badness, so that sorting brings rows of like gravity together.
  tr += Td(std::to_string(Badness(row)),
           "<span class=\"out\">" + HtmlText(OutcomeText(row)) + "</span>");
  // The value -1 sorts rows that have no line apart from, and below, those with 0.
  tr += program ? NumberTd(row.line_count) : Td("-1", "");
  // The program whole; the lines left are those unchanged and those past
  // a stop.
  const int64_t all = std::max(row.size.lines, AllLines(row.lines) + row.unreached);
  int64_t missing = 0;
  for (const TableLook& t : row.tables) missing += IsMissingTable(t) ? 1 : 0;
  tr += NumberTd(all);
  // lines[0] is the unchanged kind, so taking it off leaves the rewritten lines: 120 with 60
  // unchanged give 60.
  tr += NumberTd(AllLines(row.lines) - row.lines[0]);
  tr += NumberTd(LinesLeft(row));
  std::string tables = TablesText(row);
  if (!row.format_of.empty()) {
    tables += (tables.empty() ? "" : "; ") + std::string("format file of ") + row.format_of;
  }
  // Sorted by the number of missing tables, not by the names shown.
  tr += Td(std::to_string(missing), HtmlText(tables));
  tr += Td(row.lf_ended ? "1" : "0", row.lf_ended ? "LF" : "");
  if (row.screens) {
    int64_t share = 0;
    const std::string bar = Bar(*row.screens, &share);
    tr += NumberTd(row.screens->statements);
    tr += Td(std::to_string(share), bar);
  } else {
    // No screen count was made for this row. The value -1 keeps it apart from a program that was
    // counted and has 0 screen statements.
    tr += Td("-1", program ? "n/a" : "");
    tr += Td("-1", "");
  }
  return tr + "</tr>\n";
}

IndexPage::IndexPage(FileSystem& fs, const std::string& folder, std::string title)
    : fs_(fs),
      title_(std::move(title)),
      rows_(fs, folder + "/index.rows"),
      page_(fs, folder + "/" + std::string(kIndexName)) {}

// Opens the rows file alone, which Add needs; the page is opened in Finish.
uint16_t IndexPage::Open() { return rows_.Open(); }

// Rows stand in the page in the order they are added, until a reader sorts them.
uint16_t IndexPage::Add(const Row& row) { return rows_.Append(IndexRow(row)); }

// `err` keeps the first failure, and the later steps of writing are skipped once it is set. The
// page is committed last, so a failure on the way leaves it uncommitted.
uint16_t IndexPage::Finish(const SurveyTotals& t, const SurveyFindings& findings) {
  uint16_t err = page_.Open();
  const std::string title = HtmlText(title_);
  std::string top = std::string(kHead) + std::string(kMark) + "\n<title>kestrel-survey: " + title +
                    std::string(kStyle);
  top += "<h1>kestrel-survey: " + title + "</h1>\n";
  top += FindingsHtml(findings);
  // Two strips of totals: the programs, then their lines by what became of them.
  std::string heads, values;
  // Adds to both strings at once, so each figure stays under its heading. `what` goes in as HTML,
  // hence the HtmlText around LineKindName below.
  auto total = [&](const std::string& what, int64_t n) {
    heads += "<th>" + what + "</th>";
    values += "<td class=\"n\">" + std::to_string(n) + "</td>";
  };
  // Empties both strings after use, so that the next strip starts without the cells of this one.
  auto strip = [&] {
    top += "<table class=\"totals\"><tr>" + heads + "</tr><tr>" + values + "</tr></table>\n";
    heads.clear();
    values.clear();
  };
  total("programs", t.programs);
  total("complete", t.complete);
  total("failed", t.failed);
  total("clean", t.clean);
  total("not surveyed", t.not_surveyed);
  total("tables missing", t.missing_tables);
  total("LF-ended", t.lf_ended);
  total("screen statements", t.screens.statements);
  total("in place", t.screens.same_place);
  total("by hand", t.screens.by_hand + OtherwiseDrawn(t.screens));
  total("misplaced", t.screens.elsewhere);
  strip();
  total("lines", t.size.lines);
  total("bytes", t.size.bytes);
  total("not reached", t.unreached);
  total("statements left", t.statements_left);
  strip();
  total("lines reached", t.all_lines());
  // The remainder puts kind 0, the unchanged lines, last.
  for (std::size_t k = 1; k <= kLineKinds; ++k) {
    total(HtmlText(LineKindName(k % kLineKinds)), t.lines[k % kLineKinds]);
  }
  strip();
  top +=
      "<p>Clean: translated whole, not LF-ended, no statement the toolkit has a call for "
      "left as written, every screen statement drawn where dBASE draws it. The bar: screen "
      "statements <span class=\"t\">&nbsp;translated in place"
      "&nbsp;</span> <span class=\"h\">&nbsp;by hand or drawn otherwise&nbsp;</span> "
      "<span class=\"m\">&nbsp;misplaced&nbsp;</span>. A heading sorts by its column.</p>\n";
  top +=
      "<table id=\"rows\"><thead><tr><th>Program</th><th>Outcome</th><th>Line</th>"
      "<th>Lines</th><th>Rewritten</th><th>Left</th><th>Tables</th><th>Line ends</th>"
      "<th>Screens</th><th>Translated / by hand / misplaced</th></tr></thead><tbody>\n";
  if (err == 0) err = page_.Append(top);
  // The rows, whole in a file of their own, are read back into the page.
  const std::string rows_path = rows_.path();
  // Committed before it is opened for reading, so that all the rows added are there to be copied.
  if (err == 0) err = rows_.Commit();
  FileHandle in = -1;
  if (err == 0) err = fs_.OpenRead(rows_path, &in);
  if (err == 0) {
    // Copied 64 KB at a time, so the memory used does not grow with the number of rows.
    std::string buf(64 * 1024, '\0');
    for (;;) {
      std::size_t got = 0;
      err = fs_.Read(in, buf.data(), buf.size(), &got);
      // Zero bytes without an error is the end of the file; `err` stays 0 and the page goes on to
      // its tail.
      if (err != 0 || got == 0) break;
      err = page_.Append(std::string_view(buf.data(), got));
      if (err != 0) break;
    }
    (void)fs_.Close(in);
  }
  (void)fs_.Remove(rows_path);
  // Comes after the rows file is removed, which is done whether or not the copying succeeded.
  if (err == 0) err = page_.Append(kTail);
  if (err == 0) err = page_.Commit();
  return err;
}

}  // namespace kestrel::survey
