#include "preview/findings.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "run/header_block.h"

namespace kestrel::screens {
namespace {

FindingGroup GroupOf(NoteKind kind) {
  switch (kind) {
    case NoteKind::kElsewhere:
      return FindingGroup::kElsewhere;
    case NoteKind::kOtherwise:
    case NoteKind::kFillDropped:
      return FindingGroup::kOtherwise;
    case NoteKind::kByHand:
    case NoteKind::kLeftOut:  // the lines not listed, told after the last listed
      return FindingGroup::kByHand;
    default:
      return FindingGroup::kToCheck;
  }
}

// The note on program line `line` that reads `text`, wherever the program
// keeps it: a cause repeats the note of the line it blames.
const Note* NoteOn(const SideScreens& side, int line, std::string_view text) {
  const auto after = std::upper_bound(side.screens.begin(), side.screens.end(), line,
                                      [](int l, const Screen& s) { return l < s.first_line; });
  if (after == side.screens.begin()) return nullptr;
  const Screen& screen = *std::prev(after);
  for (const Note& note : screen.notes) {
    if (note.line == line && screen.TextIs(note, text)) return &note;
  }
  return nullptr;
}

// One line listed under a pair: a program line with the Pascal lines that
// go with it (or Pascal lines alone), and every text about them.
struct Entry {
  int program_line = 0;
  std::vector<int> pascal_lines;
  std::vector<std::string> texts;
  FindingGroup group = FindingGroup::kToCheck;
  bool differs = false;
  bool from_here_on = false;  // the line kestrel stopped at
  bool merged = false;        // into another entry, which lists its lines
};

std::string EntryText(const Preview& preview, const Entry& e) {
  std::string out;
  if (e.program_line > 0) {
    out = preview.program.name + " line " + std::to_string(e.program_line);
    if (e.from_here_on) out += " on";
  }
  if (!e.pascal_lines.empty() && preview.pascal) {
    std::string lines = preview.pascal->name + (e.pascal_lines.size() == 1 ? " line " : " lines ");
    for (std::size_t k = 0; k < e.pascal_lines.size(); ++k)
      lines += (k > 0 ? ", " : "") + std::to_string(e.pascal_lines[k]);
    out += e.program_line > 0 ? " (" + lines + ")" : lines;
  }
  if (!out.empty()) out += ": ";
  for (std::size_t k = 0; k < e.texts.size(); ++k) out += (k > 0 ? "; " : "") + e.texts[k];
  return out;
}

}  // namespace

std::vector<Finding> Findings(const Preview& preview, const ScreenPair& pair) {
  std::vector<Entry> entries;
  // Which entry lists a line: (0 program, 1 Pascal; its line).
  std::map<std::pair<int, int>, std::size_t> listing;
  const int stop = preview.stop ? preview.stop->program_line : 0;
  const int header = static_cast<int>(kHeaderLines);
  const auto add = [&](int lp, int lq, std::string_view text, FindingGroup group, bool differs) {
    // Paired by source line, a Pascal line is listed with the program line
    // it was translated from.
    if (lp == 0 && lq > header && preview.paired_by_line && lq - header <= preview.program.lines)
      lp = lq - header;
    // A line past kestrel's stop is not translated, whatever else is noted on it.
    if (stop > 0 && lp >= stop) {
      group = FindingGroup::kNotTranslated;
      differs = false;
    }
    const auto by_p = lp > 0 ? listing.find({0, lp}) : listing.end();
    auto by_q = lq > 0 ? listing.find({1, lq}) : listing.end();
    // A Pascal line listed with another program line stays there too.
    if (by_q != listing.end() && lp > 0 && entries[by_q->second].program_line != 0 &&
        entries[by_q->second].program_line != lp)
      by_q = listing.end();
    std::size_t at = by_p != listing.end()   ? by_p->second
                     : by_q != listing.end() ? by_q->second
                                             : entries.size();
    if (at == entries.size()) entries.push_back({lp, {}, {}, group, differs});
    // The Pascal line's own entry, without a program line, joins this one.
    if (by_p != listing.end() && by_q != listing.end() && by_q->second != at) {
      Entry& other = entries[by_q->second];
      other.merged = true;
      for (auto& [key, index] : listing) {
        if (index == by_q->second) index = at;
      }
      for (const int q : other.pascal_lines) entries[at].pascal_lines.push_back(q);
      for (std::string& t : other.texts) entries[at].texts.push_back(std::move(t));
      entries[at].group = std::min(entries[at].group, other.group);
      entries[at].differs |= other.differs;
    }
    Entry& e = entries[at];
    if (e.program_line == 0) e.program_line = lp;
    if (lq > 0 &&
        std::find(e.pascal_lines.begin(), e.pascal_lines.end(), lq) == e.pascal_lines.end())
      e.pascal_lines.push_back(lq);
    if (std::find(e.texts.begin(), e.texts.end(), text) == e.texts.end())
      e.texts.emplace_back(text);
    const bool past_stop =
        e.group == FindingGroup::kNotTranslated || group == FindingGroup::kNotTranslated;
    e.group = past_stop ? FindingGroup::kNotTranslated : std::min(e.group, group);
    e.differs = !past_stop && (e.differs || differs);
    if (lp > 0) listing.insert({{0, lp}, at});
    if (lq > 0) listing.insert({{1, lq}, at});
    return at;
  };
  // Where kestrel stopped, with the screen that holds the line, or else the
  // first after it, or else the last.
  const Screens& screens = preview.program.screens;
  const auto stop_screen = stop > 0
                               ? std::find_if(screens.begin(), screens.end(),
                                              [&](const Screen& s) { return s.last_line >= stop; })
                               : screens.end();
  const Screen* stop_pair = stop_screen != screens.end()   ? &*stop_screen
                            : stop > 0 && !screens.empty() ? &screens.back()
                                                           : nullptr;
  if (stop_pair && pair.program == stop_pair) {
    entries[add(stop, 0, StopText(preview), FindingGroup::kNotTranslated, false)].from_here_on =
        true;
  }
  // A cause that names a line of each side first: its text leads the
  // entry that one of a single side joins.
  const std::vector<Cause> pair_causes = Causes(preview, pair);
  std::vector<const Cause*> causes;
  for (const Cause& cause : pair_causes) causes.push_back(&cause);
  std::stable_partition(causes.begin(), causes.end(),
                        [](const Cause* c) { return c->program_line > 0 && c->pascal_line > 0; });
  for (const Cause* c : causes) {
    const Cause& cause = *c;
    const Note* note =
        cause.program_line > 0 ? NoteOn(preview.program, cause.program_line, cause.text) : nullptr;
    const FindingGroup group = cause.not_translated ? FindingGroup::kNotTranslated
                               : cause.elsewhere    ? FindingGroup::kElsewhere
                               : note               ? GroupOf(note->kind)
                                                    : FindingGroup::kDiffers;
    add(cause.program_line, cause.pascal_line, cause.text, group, !cause.not_translated);
  }
  // kestrel's verdicts on its own translation tell of the Pascal only where
  // it is that translation; another Pascal's differences are its cells'.
  const bool verdicts_tell = !preview.pascal || preview.paired_by_line;
  for (const Screen* screen : {pair.program, pair.pascal}) {
    if (screen == nullptr) continue;
    const bool program = screen == pair.program;
    for (const Note& note : screen->notes) {
      if (program && !verdicts_tell && IsTranslationVerdict(note.kind)) continue;
      add(program ? note.line : 0, program ? 0 : note.line, screen->Text(note), GroupOf(note.kind),
          false);
    }
  }
  std::erase_if(entries, [](const Entry& e) { return e.merged; });
  // Within a group, program lines in order, then lines of the Pascal alone.
  const auto order = [](const Entry& e) {
    return e.program_line > 0       ? std::tuple(e.group, 0, e.program_line)
           : e.pascal_lines.empty() ? std::tuple(e.group, 2, 0)
                                    : std::tuple(e.group, 1, e.pascal_lines.front());
  };
  for (Entry& e : entries) std::sort(e.pascal_lines.begin(), e.pascal_lines.end());
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const Entry& a, const Entry& b) { return order(a) < order(b); });
  std::vector<Finding> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back({e.group, e.differs, EntryText(preview, e)});
  return out;
}

std::string_view GroupName(FindingGroup group) {
  static constexpr std::array<std::string_view, kFindingGroups> kNames = {
      "placed elsewhere", "drawn otherwise", "differs otherwise",
      "to check",         "left by hand",    "not translated"};
  return kNames[static_cast<std::size_t>(group)];
}

FindingSource PairFindings(std::size_t number, const std::vector<Finding>& findings) {
  return [number, &findings](const auto& each) {
    for (const Finding& f : findings) each(number, f);
  };
}

FindingSource RunFindings(const Preview& preview) {
  return [&preview](const auto& each) {
    std::size_t number = 0;
    for (const ScreenPair& pair : preview.pairs) {
      ++number;
      for (const Finding& f : Findings(preview, pair)) each(number, f);
    }
  };
}

void InGroups(const FindingSource& source,
              const std::function<void(FindingGroup, int count)>& heading,
              const std::function<bool(std::size_t, const Finding&)>& each) {
  std::array<int, kFindingGroups> counts{};
  source([&](std::size_t, const Finding& f) { ++counts[static_cast<std::size_t>(f.group)]; });
  bool going = true;
  for (int g = 0; g < kFindingGroups && going; ++g) {
    const auto group = static_cast<FindingGroup>(g);
    if (counts[static_cast<std::size_t>(g)] == 0) continue;
    heading(group, counts[static_cast<std::size_t>(g)]);
    source([&](std::size_t number, const Finding& f) {
      if (going && f.group == group) going = each(number, f);
    });
  }
}

std::string GroupHeading(FindingGroup group, int count) {
  std::string heading(GroupName(group));
  heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading + " (" + std::to_string(count) + ")";
}

std::string GroupCounts(const std::vector<Finding>& findings) {
  std::array<int, kFindingGroups> counts{};
  for (const Finding& f : findings) ++counts[static_cast<std::size_t>(f.group)];
  std::string out;
  for (int g = 0; g < kFindingGroups; ++g) {
    if (counts[static_cast<std::size_t>(g)] == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(counts[static_cast<std::size_t>(g)]) + " " +
           std::string(GroupName(static_cast<FindingGroup>(g)));
  }
  return out;
}

std::string Summary(const Preview& preview) {
  // Where kestrel stopped, the verdicts are those of the lines it wrote;
  // the statements past them are not translated.
  const ScreenCount& all = preview.program.count;
  const ScreenCount& c = preview.stop ? preview.program.count_before_stop : all;
  const std::size_t screens = preview.program.screens.size();
  std::string out = std::to_string(screens) + (screens == 1 ? " screen; " : " screens; ") +
                    std::to_string(all.statements) +
                    " @ statements: " + std::to_string(c.same_place) + " translated in place, " +
                    std::to_string(c.by_hand) + " left by hand, " + std::to_string(c.elsewhere) +
                    " placed elsewhere, " + std::to_string(c.drawn_otherwise + c.fill_dropped) +
                    " drawn otherwise, " + std::to_string(c.not_placed) + " not placed";
  if (preview.stop) out += ", " + std::to_string(all.statements - c.statements) + " not translated";
  if (preview.pascal) {
    int differing = 0;
    for (const ScreenPair& pair : preview.pairs) differing += pair.differing > 0 ? 1 : 0;
    out += "; " + std::to_string(differing) + " of " + std::to_string(preview.pairs.size()) +
           " pairs differ (paired " +
           (preview.paired_by_line ? "by source line" : "by procedure name and content") + ")";
  }
  if (preview.stop) out += "; " + StopText(preview);
  return out;
}

}  // namespace kestrel::screens
