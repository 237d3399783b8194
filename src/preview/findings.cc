#include "preview/findings.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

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
const Note* NoteOn(const SideScreens& side, int line, const std::string& text) {
  const auto after = std::upper_bound(side.screens.begin(), side.screens.end(), line,
                                      [](int l, const Screen& s) { return l < s.first_line; });
  if (after == side.screens.begin()) return nullptr;
  for (const Note& note : std::prev(after)->notes) {
    if (note.line == line && note.text == text) return &note;
  }
  return nullptr;
}

}  // namespace

std::vector<Finding> Findings(const Preview& preview, const ScreenPair& pair) {
  struct Entry {
    Cause cause;  // its lines, and every text about them joined
    FindingGroup group;
    bool differs;
  };
  std::vector<Entry> entries;
  // Which entry lists a line: (0 program, 1 Pascal; its line).
  std::map<std::pair<int, int>, std::size_t> listing;
  std::set<std::pair<std::pair<int, int>, std::string>> told;  // a note its cause repeats
  const auto add = [&](const Cause& cause, FindingGroup group, bool differs) {
    const std::pair<int, int> key =
        cause.program_line > 0 ? std::pair(0, cause.program_line) : std::pair(1, cause.pascal_line);
    if (!told.insert({key, cause.text}).second) return;
    const auto [at, fresh] = listing.insert({key, entries.size()});
    if (fresh) {
      entries.push_back({cause, group, differs});
      return;
    }
    Entry& e = entries[at->second];
    e.cause.text += "; " + cause.text;
    if (e.cause.pascal_line == 0) e.cause.pascal_line = cause.pascal_line;
    // A line past kestrel's stop is not translated, whatever else is noted on it.
    const bool past_stop =
        e.group == FindingGroup::kNotTranslated || group == FindingGroup::kNotTranslated;
    e.group = past_stop ? FindingGroup::kNotTranslated : std::min(e.group, group);
    e.differs |= differs;
  };
  for (const Cause& cause : pair.causes) {
    const Note* note =
        cause.program_line > 0 ? NoteOn(preview.program, cause.program_line, cause.text) : nullptr;
    const FindingGroup group = cause.not_translated ? FindingGroup::kNotTranslated
                               : note               ? GroupOf(note->kind)
                                                    : FindingGroup::kDiffers;
    add(cause, group, true);
  }
  for (const Screen* screen : {pair.program, pair.pascal}) {
    if (screen == nullptr) continue;
    const bool program = screen == pair.program;
    for (const Note& note : screen->notes) {
      add({program ? note.line : 0, program ? 0 : note.line, note.text}, GroupOf(note.kind), false);
    }
  }
  const auto line = [](const Entry& e) {
    return e.cause.program_line > 0 ? e.cause.program_line : e.cause.pascal_line;
  };
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    return std::pair(a.group, line(a)) < std::pair(b.group, line(b));
  });
  std::vector<Finding> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) {
    // CauseText says "differs: " first; under a group of its own that
    // goes without saying.
    std::string text = CauseText(preview, e.cause);
    constexpr std::string_view kLead = "differs: ";
    if (text.rfind(kLead, 0) == 0) text.erase(0, kLead.size());
    out.push_back({e.group, e.differs, std::move(text)});
  }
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

}  // namespace kestrel::screens
