// Reads the statements of a dBASE program as dBASE itself reads them,
// independent of the translator's fixed-column rules: free form, any
// indentation, keywords in any case and abbreviated to four letters or more
// (PICT, PROC), a line that ends in ";" continued on the next, "&&" ending
// a line's code, "*" and NOTE lines as comments, the lines between TEXT and
// ENDTEXT as text.
//
// Statements read:
//   @ r,c SAY expr [PICTURE p] [GET v [PICTURE p] [RANGE ..] [VALID ..]]
//   @ r,c GET v [PICTURE p] ...        @ t,l,b,r BOX string
//   @ t,l TO b,r [DOUBLE]              @ t,l CLEAR [TO b,r]      @ r,c
//   @ r,c PROMPT text
//   CLEAR, CLS, CLEAR SCREEN (the screen is cleared);
//   CLEAR GETS / ALL / MEMORY / TYPEAHEAD ... (nothing on the screen);
//   READ, USE table [INDEX ..] [ALIAS a], PROCEDURE name, FUNCTION name,
//   SELECT area;
// and, when every statement is asked for: STORE x TO v[, w]
// and v = x, TEXT ... ENDTEXT, comments, and any other statement.
//
// A position is placed when it is an integer literal or arithmetic of
// literals (+ - * / ** ^ and brackets), as in "@ 2+3, 10*2"; ROW()+1 or a
// variable leaves it not placed. Positions are dBASE's: rows and columns
// counted from 0.
//
// A statement dBASE would refuse (a string left open, a position off the
// 80x25 screen, an @ of no form dBASE knows) says why in `refusal`.
//
// A soft return (0x8D and LF, which dBASE's editor writes where it wraps a
// line) and an LF alone inside a line are blanks. The statements after SET
// DEVICE TO PRINTER, up to SET DEVICE TO SCREEN, are marked `to_printer`.
//
// The reader holds one statement at a time (a continued one is cut at
// kMaxStatement characters), so that a program of any length reads in
// bounded memory.
//
//   DbaseStatementReader reader;
//   for each line n: for (const DbaseStatement& s : reader.Line(n, text)) ...
//   for (const DbaseStatement& s : reader.Finish()) ...   // a last ";" line
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/literals.h"
#include "dbase/source_line.h"
#include "dbase/text_scan.h"
#include "platform/screen_place.h"

namespace kestrel::dbase {

enum class StatementKind {
  kSay,          // @ r,c SAY (a GET on the same line is in `get`)
  kGet,          // @ r,c GET
  kBox,          // @ t,l,b,r BOX string
  kFrame,        // @ t,l TO b,r [DOUBLE]
  kClearArea,    // @ t,l CLEAR [TO b,r]: without TO, to the screen's corner
  kClearRow,     // @ r,c alone: from the column to the end of the row
  kPrompt,       // @ r,c PROMPT text: a menu's choice; `say` holds the text
  kOtherAt,      // an @ statement of another form (FILL, MENU ...) or none
  kClearScreen,  // CLEAR, CLS, CLEAR SCREEN
  kClearOther,   // CLEAR GETS, CLEAR ALL ...: clears nothing on the screen
  kRead,
  kUse,        // `name`: the table, empty for USE alone
  kProcedure,  // PROCEDURE or FUNCTION; `name`: its name
  kSelect,     // SELECT; `name`: its area or alias
  // Read only when every statement is asked for:
  kAssign,    // STORE x TO v, w or v = x: `variables`, and `value` for a literal x
  kText,      // TEXT: the lines up to ENDTEXT are text
  kTextLine,  // a line between TEXT and ENDTEXT; `text`: the line as it is
  kEndText,
  kComment,  // a "*" or NOTE line, or a line of only a "&&" comment; `text`: it
  kOther,    // any other statement
};

// A clause of an @ statement, as written.
struct Clause {
  std::string keyword;  // in its full form: PICTURE, RANGE, COLOR ...
  std::string text;     // the keyword and its argument, trimmed
};

// A SAY's expression: a literal text (strings joined by +) or anything else.
struct SayPart {
  std::string source;               // as written, trimmed
  std::optional<std::string> text;  // the literal's characters
  std::optional<std::string> picture;
  std::optional<std::string> function;  // FUNCTION's literal, as written
  // The width PICTURE and FUNCTION give (@S<n>, else the template's); for
  // a literal, the characters they make of it (none where they cannot be
  // worked out here).
  std::optional<int> width;
  std::optional<std::string> shown;
  std::vector<Clause> clauses;  // those after SAY and before any GET
  // What it shows where it is a constant: a literal, CHR(n), SPACE(n) ...
  std::optional<std::string> constant;
};

struct GetPart {
  std::string variable;  // as written, trimmed
  std::optional<std::string> picture;
  std::optional<std::string> function;
  std::optional<int> width;     // as SayPart's
  bool scrolls = false;         // the width is @S<n>'s: shown so wide, whatever the field
  std::vector<Clause> clauses;  // those after GET: PICTURE, RANGE, VALID ...
};

// The positions of an @ statement as written, placed or not.
struct WrittenPositions {
  std::string row, col, bottom, right;
};

struct DbaseStatement {
  StatementKind kind = StatementKind::kOtherAt;
  int first_line = 0;  // the statement's lines, more than one when continued
  int last_line = 0;
  // Row and column, and for BOX, TO and CLEAR TO the bottom right corner;
  // none where the position is not placed (or not given).
  std::optional<int> row, col, bottom, right;
  WrittenPositions written;
  bool has_corner = false;  // a bottom right corner was written, placed or not
  std::optional<SayPart> say;
  std::optional<GetPart> get;
  std::string frame;          // BOX: the string's characters (8, and a fill)
  bool frame_literal = true;  // BOX: the string is a literal
  bool double_line = false;   // TO ... DOUBLE
  // BOX, TO, CLEAR: the clauses beyond the form's own (COLOR ...); USE:
  // those beyond INDEX and ALIAS (EXCLUSIVE, IN ...); READ: what follows
  // it (SAVE).
  std::vector<Clause> other_clauses;
  std::string name;  // USE, PROCEDURE, FUNCTION, SELECT; the CLEAR word
  // USE and SELECT: the table or area as written, and whether it is an
  // expression or a macro that only the run knows: (name), &name, ?.
  std::string argument;
  bool named_at_run_time = false;
  std::string alias;                   // USE ... ALIAS a, upper-cased
  std::vector<std::string> variables;  // STORE, =: as written
  std::optional<LiteralValue> value;   // STORE, =: a literal's
  std::string refusal;                 // why dBASE would refuse it; empty when it would not
  // SET DEVICE TO PRINTER or SCREEN: the device named, upper-cased and in
  // full; empty for any other statement.
  std::string device;
  bool to_printer = false;  // read after SET DEVICE TO PRINTER: printed, not shown
  std::string text;         // the statement's code, lines joined

  bool is_at() const {
    return kind == StatementKind::kSay || kind == StatementKind::kGet ||
           kind == StatementKind::kBox || kind == StatementKind::kFrame ||
           kind == StatementKind::kClearArea || kind == StatementKind::kClearRow ||
           kind == StatementKind::kPrompt || kind == StatementKind::kOtherAt;
  }
  // Every position the statement needs is placed.
  bool placed() const { return row && col && (!has_corner || (bottom && right)); }
  // The place, and the bottom right corner, as dBASE counts them; none
  // where either coordinate is not placed.
  std::optional<DbasePlace> place() const {
    if (!row || !col) return std::nullopt;
    return DbasePlace{.row = *row, .col = *col};
  }
  std::optional<DbasePlace> corner() const {
    if (!bottom || !right) return std::nullopt;
    return DbasePlace{.row = *bottom, .col = *right};
  }
};

class DbaseStatementReader {
 public:
  static constexpr std::size_t kMaxStatement = 4096;

  enum class Reading {
    kScreen,  // the statements of the list above that draw, clear or open a table
    kEvery,   // every statement, comment and line of text
  };
  explicit DbaseStatementReader(Reading reading = Reading::kScreen) : reading_(reading) {}

  // The statements that end on line `number` (none while a statement goes
  // on with ";").
  std::vector<DbaseStatement> Line(int number, std::string_view text);
  // A statement still open after the last line.
  std::vector<DbaseStatement> Finish();
  // A statement continued with ";" waits for its next line.
  bool open() const { return pending_first_ != 0; }
  // Between TEXT and ENDTEXT: each line is text.
  bool in_text() const { return in_text_; }
  // The open statement went past kMaxStatement: what it will be is known.
  bool cut() const { return cut_; }
  // The open statement as read so far; none when none is open.
  std::optional<DbaseStatement> Pending() const;

 private:
  std::vector<DbaseStatement> TextLine(int number, std::string_view text);
  bool Read(int last_line, DbaseStatement* s) const;
  std::vector<DbaseStatement> Complete(int last_line);

  Reading reading_;
  std::string pending_;
  int pending_first_ = 0;  // 0: no statement open
  int pending_last_ = 0;
  bool cut_ = false;
  bool in_text_ = false;     // between TEXT and ENDTEXT
  bool to_printer_ = false;  // after SET DEVICE TO PRINTER
  std::string blanked_;      // a line whose soft returns were made blanks
};

// One complete statement's code (no continuation, no "&&" comment), of any
// kind; none for code that is empty.
std::optional<DbaseStatement> ReadAnyStatement(std::string_view code);
// The same, read into `statement`, one made anew; false for code that is
// empty.
bool ReadAnyStatement(std::string_view code, DbaseStatement* statement);
// The same, for the statements read when the screen's are asked for; none
// for the others.
std::optional<DbaseStatement> ReadStatement(std::string_view code);
// Whether statements of `kind` are read when the screen's are asked for.
bool IsScreenStatement(StatementKind kind);

// The clauses of `s` that dBASE III does not know (COLOR, WHEN, FONT, SIZE,
// STYLE ... of later dialects), as written: no drawing here carries them.
std::vector<std::string> LaterDialectClauses(const DbaseStatement& s);

}  // namespace kestrel::dbase
