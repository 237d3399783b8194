// What is shown: the program's screens, and with a Pascal source the pairs
// of its screens and the source's, in order, with the cells that differ.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/side_screens.h"

namespace kestrel::screens {

struct ScreenPair {
  const Screen* program = nullptr;  // null where one side has fewer screens
  const Screen* pascal = nullptr;
  std::vector<bool> differs;  // per cell, row by row; empty without a Pascal side
  int differing = 0;
};

struct Preview {
  SideScreens program;
  std::optional<SideScreens> pascal;
  std::vector<ScreenPair> pairs;  // filled by PairScreens
};

// Pairs the screens by their order; a screen without a partner is compared
// with a blank screen.
void PairScreens(Preview& preview);

// "CUSTENT.PRG lines 9-29"; for a missing screen "CUSTENT.PAS: no screen".
std::string ScreenTitle(const std::string& name, const Screen* screen);
// The title of a pair: both screens and the count of differing cells.
std::string PairTitle(const Preview& preview, const ScreenPair& pair);

// Runs of differing columns of one row: "31-35, 40".
std::string DifferingColumns(const ScreenPair& pair, int row);

}  // namespace kestrel::screens
