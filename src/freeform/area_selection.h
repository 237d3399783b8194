// The work areas as a program selects them, as dBASE follows them: which
// is current, the alias of each table a USE opened (its file's name unless
// ALIAS says otherwise), and why an area holds no table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/table/work_areas.h"

namespace kestrel::freeform {

class AreaSelection {
 public:
  // The current area; none after a SELECT whose area only the run knows.
  std::optional<int> current() const { return current_; }
  void Select(std::optional<int> area) { current_ = area; }

  // The area SELECT's argument names: a number (0: the lowest area no USE
  // has opened), a letter A to J, or an alias. None, with the reason, for
  // any other.
  std::optional<int> Resolve(std::string_view argument, std::string* why) const;
  // The area an alias names: a letter A to J, or a USE's alias.
  std::optional<int> AreaOf(std::string_view alias) const;

  // A USE in `area` with its alias, and why it opened no table (empty when
  // it did).
  void Used(int area, std::string_view alias, std::string no_table);
  // USE alone: the area is empty again.
  void Closed(int area) { At(area) = {}; }
  const std::string& no_table(int area) const { return At(area).no_table; }

 private:
  struct Area {
    bool used = false;
    std::string alias;  // as aliases are compared
    std::string no_table;
  };
  Area& At(int area) { return areas_.at(static_cast<std::size_t>(area - WorkAreas::kFirst)); }
  const Area& At(int area) const {
    return areas_.at(static_cast<std::size_t>(area - WorkAreas::kFirst));
  }

  std::array<Area, WorkAreas::kLast> areas_;
  std::optional<int> current_ = WorkAreas::kFirst;
};

}  // namespace kestrel::freeform
