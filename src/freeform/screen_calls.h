// The @ statements as the toolkit's screen calls: AT for a SAY, SayGet for
// a GET (a SAY before it its prompt), Box for BOX, TO, CLEAR and "@ r,c".
// Coordinates come out 1-based and column first; a clause a call cannot
// carry is kept, as written, with the reason.
#pragma once

#include "dbase/statements.h"
#include "freeform/get_target.h"
#include "freeform/statement_output.h"

namespace kestrel::freeform {

// @ r,c SAY e: AT(c+1, r+1, e).
StatementOutput SayCall(const dbase::DbaseStatement& s);
// @ r,c [SAY e] GET v: SayGet(c+1, r+1, e or '', _v, type, length, decimals).
StatementOutput SayGetCall(const dbase::DbaseStatement& s, const GetLookup& get);
// READ: ReadGets; what follows READ (SAVE) it does not carry.
StatementOutput ReadCall(const dbase::DbaseStatement& s);
// @ t,l,b,r BOX s, @ t,l TO b,r [DOUBLE], @ t,l CLEAR [TO b,r], @ r,c:
// Box(l+1, t+1, r+1, b+1, style, '').
StatementOutput BoxCall(const dbase::DbaseStatement& s);

}  // namespace kestrel::freeform
