/*
 * Replays SELECT and USE statements on two records kept in step: AreaSelection, which holds the
 * current area and the aliases, and WorkAreas, which holds the opened tables. FollowSelect moves
 * the current area, and a later FollowUse without IN works there. Statements must therefore come
 * in program order.
 */
#include "freeform/area_following.h"

namespace kestrel::freeform {

std::optional<int> FollowSelect(const dbase::DbaseStatement& s, AreaSelection& areas,
                                std::string* why) {
  if (s.named_at_run_time) {
    areas.Select(std::nullopt);
    *why = "SELECT names its work area at run time: " + s.argument;
    return std::nullopt;
  }
  const std::optional<int> area = areas.Resolve(s.argument, why);
  if (area) areas.Select(area);
  return area;
}

std::string_view FileAlias(std::string_view name) {
  // The directory goes first, so that a dot in it cuts nothing: C:\OLD.DAT\CUST.DBF gives CUST.
  // Without a dot, find yields npos and the whole name stays.
  const std::size_t start = name.find_last_of("\\/:");
  name = start == std::string_view::npos ? name : name.substr(start + 1);
  return name.substr(0, name.find('.'));
}

UseFollowed FollowUse(const dbase::DbaseStatement& s, AreaSelection& areas, WorkAreas& tables) {
  using Kind = UseFollowed::Kind;
  UseFollowed out;
  // IN opens the table in the area it names, the current one staying
  // current.
  std::optional<int> area = areas.current();
  for (const dbase::Clause& c : s.other_clauses) {
    if (c.keyword != "IN") continue;
    area = areas.Resolve(dbase::Trim(std::string_view(c.text).substr(c.keyword.size())), &out.why);
    if (!area) {
      out.kind = Kind::kInUnknown;
      return out;
    }
  }
  // Like an unresolved IN, this returns before either record is changed.
  if (!area) {
    out.kind = Kind::kAreaUnknown;
    return out;
  }
  out.area = *area;
  const std::string line = "the USE of line " + std::to_string(s.first_line);
  if (s.argument.empty()) {
    (void)tables.Use(*area, "");
    areas.Closed(*area);
    out.kind = Kind::kClosed;
    return out;
  }
  out.alias = s.alias.empty() ? std::string(FileAlias(s.argument)) : s.alias;
  if (s.named_at_run_time) {
    (void)tables.Use(*area, "");
    // The area counts as used even without a table, so SELECT 0 passes over it and its alias still
    // resolves.
    areas.Used(*area, out.alias, line + " names its table at run time");
    out.kind = Kind::kNamedAtRunTime;
    return out;
  }
  out.opened = tables.Use(*area, s.argument);
  if (out.opened.number != 0) {
    areas.Used(*area, out.alias,
               line + " opened no table (failure " + std::to_string(out.opened.number) + ": " +
                   out.opened.message + ")");
    out.kind = Kind::kFailed;
    return out;
  }
  areas.Used(*area, out.alias, {});
  out.kind = Kind::kOpened;
  return out;
}

}  // namespace kestrel::freeform
