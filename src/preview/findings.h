// What a pair of screens tells a reader who triages it: every line listed
// under it once, a difference merged with the note of the line it is
// blamed on, in groups that put the real faults first (what the
// translation places elsewhere or draws otherwise), then other differences
// and notes, and last what is left to finish by hand.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/preview.h"

namespace kestrel::screens {

// In the order they are listed.
enum class FindingGroup { kElsewhere, kOtherwise, kDiffers, kToCheck, kByHand, kNotTranslated };
inline constexpr int kFindingGroups = 6;

struct Finding {
  FindingGroup group = FindingGroup::kToCheck;
  bool differs = false;  // cells of the pair differ because of it
  std::string text;      // code page 437 bytes: "CUSTENT.PRG line 11 (CUSTENT.PAS line 27): ..."
};

// The findings of one pair, group by group, each group in line order.
std::vector<Finding> Findings(const Preview& preview, const ScreenPair& pair);

// "placed elsewhere", "drawn otherwise", "differs otherwise", "to check",
// "left by hand", "not translated" (past the line where kestrel stopped).
std::string_view GroupName(FindingGroup group);

// How many of `findings` fall in each group, said in group order: "2 placed
// elsewhere, 5 left by hand"; empty when there are none.
std::string GroupCounts(const std::vector<Finding>& findings);

// Gives findings, each with the number of the pair it is about (from 1).
using FindingSource =
    std::function<void(const std::function<void(std::size_t, const Finding&)>& each)>;
// One pair's findings, as its number `number`.
FindingSource PairFindings(std::size_t number, const std::vector<Finding>& findings);
// Every pair's, in order. Each pair's findings are made again whenever they
// are given, so that no more than one pair's are ever held.
FindingSource RunFindings(const Preview& preview);

// The findings of `source` group by group: `heading` before each group that
// has any, with its count, then `each` of them. `each` returns false to
// stop.
void InGroups(const FindingSource& source,
              const std::function<void(FindingGroup, int count)>& heading,
              const std::function<bool(std::size_t, const Finding&)>& each);

// "Placed elsewhere (2)".
std::string GroupHeading(FindingGroup group, int count);

// A short account of the whole run: screens, statements, differences.
std::string Summary(const Preview& preview);

}  // namespace kestrel::screens
