// How the programs of a survey call one another: DO name, a program of
// that stem anywhere under the folder (or the one holding a procedure of
// that name), and SET FORMAT TO name, a format file at that place from
// the program's folder. Once every row is in: the entry points (calling
// others, called by no program outside their own cycle of calls), the
// programs never called that call none, the calls to programs not in the
// folder, and the program that names each format file.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "survey/survey_row.h"

namespace kestrel::survey {

struct OutsideCall {
  std::string name;  // as DO names it, upper case
  int64_t callers = 0;
  std::string first;  // the first program that calls it, in path order
};

struct FormatOwner {
  std::string format;   // the format file's path
  std::string program;  // the first program that names it; empty for none
};

struct CallRelations {
  std::vector<std::string> entry_points;
  std::vector<std::string> never_called;
  std::vector<OutsideCall> outside;
  std::vector<FormatOwner> formats;
};

class CallGraph {
 public:
  void Add(const Row& row);
  CallRelations Relations() const;

 private:
  struct Program {
    std::string path;
    std::string stem;  // upper case
    bool format = false;
    std::vector<std::string> calls;       // DO names, upper case
    std::vector<std::string> procedures;  // upper case
  };
  // For each program, the index of its cycle of calls (programs that call
  // one another, each reaching each), and for each cycle whether a program
  // outside it calls into it.
  void Cycles(std::vector<std::size_t>* cycle_of, std::vector<bool>* called) const;
  std::vector<Program> programs_;
  std::set<std::string> procedures_;
  std::map<std::string, OutsideCall> called_;         // stem -> who calls it
  std::map<std::string, std::string> named_formats_;  // FormatPlace -> first program naming it
};

}  // namespace kestrel::survey
