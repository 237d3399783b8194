// Reads the screen statements of a dBASE program as dBASE itself places
// them, independent of the translator's fixed-column rules: free form, any
// indentation, keywords in any case and abbreviated to four letters or more
// (PICT, PROC), a line that ends in ";" continued on the next, "&&" ending
// a line's code, "*" and NOTE lines as comments.
//
// Statements read (everything else is skipped):
//   @ r,c SAY expr [PICTURE p] [GET v [PICTURE p] [RANGE ..] [VALID ..]]
//   @ r,c GET v [PICTURE p] ...        @ t,l,b,r BOX string
//   @ t,l TO b,r [DOUBLE]              @ t,l CLEAR [TO b,r]      @ r,c
//   CLEAR, CLS, CLEAR SCREEN (the screen is cleared);
//   CLEAR GETS / ALL / MEMORY / TYPEAHEAD ... (nothing on the screen);
//   READ, USE table, PROCEDURE name, FUNCTION name.
//
// A position is placed when it is an integer literal or arithmetic of
// literals (+ - * / and brackets), as in "@ 2+3, 10*2"; ROW()+1 or a
// variable leaves it not placed. Positions are dBASE's: rows and columns
// counted from 0.
//
// The reader holds one statement at a time (a continued one is cut at
// kMaxStatement characters), so that a program of any length reads in
// bounded memory. It writes no output form: the preview draws the
// statements and a survey may only count them (see dbase_census.h).
//
//   DbaseStatementReader reader;
//   for each line n: for (const DbaseStatement& s : reader.Line(n, text)) ...
//   for (const DbaseStatement& s : reader.Finish()) ...   // a last ";" line
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_place.h"

namespace kestrel::dbase {

enum class StatementKind {
  kSay,          // @ r,c SAY (a GET on the same line is in `get`)
  kGet,          // @ r,c GET
  kBox,          // @ t,l,b,r BOX string
  kFrame,        // @ t,l TO b,r [DOUBLE]
  kClearArea,    // @ t,l CLEAR [TO b,r]: without TO, to the screen's corner
  kClearRow,     // @ r,c alone: from the column to the end of the row
  kOtherAt,      // an @ line of another form (FILL, MENU ...), not drawn
  kClearScreen,  // CLEAR, CLS, CLEAR SCREEN
  kClearOther,   // CLEAR GETS, CLEAR ALL ...: clears nothing on the screen
  kRead,
  kUse,        // `name`: the table, empty for USE alone
  kProcedure,  // PROCEDURE or FUNCTION; `name`: its name
};

// A SAY's expression: a literal text (strings joined by +) or anything else.
struct SayPart {
  std::string source;               // as written, trimmed
  std::optional<std::string> text;  // the literal's characters
  std::optional<std::string> picture;
};

struct GetPart {
  std::string variable;  // as written, trimmed
  std::optional<std::string> picture;
};

struct DbaseStatement {
  StatementKind kind = StatementKind::kOtherAt;
  int first_line = 0;  // the statement's lines, more than one when continued
  int last_line = 0;
  // Row and column, and for BOX, TO and CLEAR TO the bottom right corner;
  // none where the position is not placed (or not given).
  std::optional<int> row, col, bottom, right;
  bool has_corner = false;  // a bottom right corner was written, placed or not
  std::optional<SayPart> say;
  std::optional<GetPart> get;
  std::string frame;          // BOX: the string's characters (8, and a fill)
  bool frame_literal = true;  // BOX: the string is a literal
  bool double_line = false;   // TO ... DOUBLE
  std::string name;           // USE, PROCEDURE, FUNCTION; the CLEAR word
  std::string text;           // the statement's code, lines joined

  bool is_at() const {
    return kind == StatementKind::kSay || kind == StatementKind::kGet ||
           kind == StatementKind::kBox || kind == StatementKind::kFrame ||
           kind == StatementKind::kClearArea || kind == StatementKind::kClearRow ||
           kind == StatementKind::kOtherAt;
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

  // The statements that end on line `number` (none while a statement goes
  // on with ";").
  std::vector<DbaseStatement> Line(int number, std::string_view text);
  // A statement still open after the last line.
  std::vector<DbaseStatement> Finish();
  // A statement continued with ";" waits for its next line.
  bool open() const { return pending_first_ != 0; }

 private:
  std::vector<DbaseStatement> Complete(int last_line);
  std::string pending_;
  int pending_first_ = 0;  // 0: no statement open
  int pending_last_ = 0;
};

// One complete statement's code (no continuation, no "&&" comment); none
// for a statement the reader skips.
std::optional<DbaseStatement> ReadStatement(std::string_view code);

// An integer literal or arithmetic of literals; none for anything else.
std::optional<int> LiteralArithmetic(std::string_view text);
// The characters of string literals ("..", '..', [..]) joined by +; none
// for anything else.
std::optional<std::string> LiteralText(std::string_view text);
// Whether `word` is `keyword` or an abbreviation of it of at least four
// letters, in any case.
bool IsKeyword(std::string_view word, std::string_view keyword);

}  // namespace kestrel::dbase
