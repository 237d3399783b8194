// Work areas over tables given as field lists, for the tests of what reads
// a program's tables: a name opens its table, or fails as it was told to.
// Every USE is written down with its area.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/table/work_areas.h"

namespace kestrel::testing {

class FakeWorkAreas final : public WorkAreas {
 public:
  std::vector<std::string> uses;  // "area:NAME", in order

  // The table `name` (looked up upper-cased) with these fields.
  void Add(const std::string& name, const std::vector<FieldDescriptor>& fields) {
    DbfHeader header;
    header.fields = fields;
    for (FieldDescriptor& f : header.fields) f.key = FieldKey(f.name);
    tables_[AsciiUpper(name)] = header;
  }
  // The table `name` fails to open with this number and message.
  void Fail(const std::string& name, uint16_t number, const std::string& message) {
    failures_[AsciiUpper(name)] = {number, message};
  }

  TableOutcome Use(int area, std::string_view name) override {
    uses.push_back(std::to_string(area) + ":" + std::string(name));
    open_.erase(area);
    if (name.empty()) return {};
    const std::string key = AsciiUpper(name);
    if (auto f = failures_.find(key); f != failures_.end()) return f->second;
    auto t = tables_.find(key);
    if (t == tables_.end()) return {2, "Failure to open " + key + ".DBF [OpenDbf]"};
    open_[area] = &t->second;
    return {};
  }
  const DbfHeader* Table(int area) const override {
    auto open = open_.find(area);
    return open == open_.end() ? nullptr : open->second;
  }

 private:
  std::map<std::string, DbfHeader> tables_;
  std::map<std::string, TableOutcome> failures_;
  std::map<int, const DbfHeader*> open_;
};

}  // namespace kestrel::testing
