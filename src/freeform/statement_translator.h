// One statement of a program, read as dBASE reads it, as what the
// free-form translation writes for it: the statements of the table of
// calls (SELECT, USE, CLEAR, READ and the @ forms) become their call, or
// are left for hand with the reason; a statement dBASE would refuse is left
// for hand whatever it is; any other statement is kept as written. What
// outlives a statement is kept here: the work areas and the literals last
// stored in memory variables.
#pragma once

#include <optional>

#include "dbase/statements.h"
#include "freeform/area_selection.h"
#include "freeform/get_target.h"
#include "freeform/memory_variables.h"
#include "freeform/statement_output.h"
#include "platform/table/work_areas.h"

namespace kestrel::freeform {

class StatementTranslator {
 public:
  explicit StatementTranslator(WorkAreas& tables) : tables_(tables) {}

  // What `s` becomes; none for a statement kept as written. Comments and
  // the lines of TEXT blocks are not statements here.
  std::optional<StatementOutput> Translate(const dbase::DbaseStatement& s);

  // For statements read the fast way: a literal (or none) stored in a
  // memory variable, and the target of a GET of a plain name (get_target.h).
  void Store(std::string_view name, const std::optional<dbase::LiteralValue>& value) {
    variables_.Store(name, value);
  }
  std::optional<GetTarget> PlainGet(std::string_view name) const {
    return PlainGetTarget(name, areas_, tables_, variables_);
  }

 private:
  WorkAreas& tables_;
  AreaSelection areas_;
  MemoryVariables variables_;
};

}  // namespace kestrel::freeform
