// The two ways a place on the text screen is counted, each a type of its
// own so that one is never passed for the other: dBASE's, from 0 with the
// row first (@ r,c), and the screen's, which the Pascal calls and the
// drawn pictures share, from 1 with the column first (AT(c, r, ...)).
// OnScreen and InDbase are the one conversion between them.
#pragma once

namespace kestrel {

struct DbasePlace {
  int row = 0;  // from 0
  int col = 0;  // from 0
  friend constexpr bool operator==(DbasePlace, DbasePlace) = default;
};

struct ScreenPlace {
  int col = 1;  // from 1
  int row = 1;  // from 1
  friend constexpr bool operator==(ScreenPlace, ScreenPlace) = default;
};

constexpr ScreenPlace OnScreen(DbasePlace place) {
  return {.col = place.col + 1, .row = place.row + 1};
}
constexpr DbasePlace InDbase(ScreenPlace place) {
  return {.row = place.row - 1, .col = place.col - 1};
}

static_assert(OnScreen({.row = 24, .col = 79}) == ScreenPlace{.col = 80, .row = 25},
              "dBASE's last row and column are the screen's 25 and 80");
static_assert(InDbase(OnScreen({.row = 5, .col = 10})) == DbasePlace{.row = 5, .col = 10},
              "the conversion goes back the way it came");

}  // namespace kestrel
