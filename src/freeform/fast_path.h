// The common statements of a program written straight out, each exactly as
// the general path (the statement read whole by dbase/, then translated)
// writes it, without the statement's object or a copy of its parts: blank
// lines, comments, TEXT blocks, other statements kept as written,
// assignments and STOREs, CLEAR, READ, and the @ forms SAY, GET, BOX, TO,
// CLEAR and "@ r,c" whose coordinates are placed and on the screen, with no
// clause their call cannot carry. Any other statement, and any that would
// be left for hand, goes back to the general path with all its lines; the
// fast path changes no state for a statement it gives back.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "freeform/out_line.h"
#include "freeform/statement_translator.h"

namespace kestrel::freeform {

class FastPath {
 public:
  struct HeldLine {
    int number = 0;
    std::string text;
    std::size_t comment_at = std::string_view::npos;  // its "&&" comment; npos: none
    std::size_t indent = 0;
  };
  // A statement continued over more lines than this goes to the general path.
  static constexpr std::size_t kMaxHeld = 8;

  FastPath(StatementTranslator& statements, FreeFormCounts& counts);

  // Line `number`: true when it is written to `sink`, or held while its
  // statement goes on; false when it and the lines held before it, all of
  // them in held(), are the general path's to read.
  bool Line(int number, std::string_view text, OutLineSink& sink);
  std::span<const HeldLine> held() const { return {held_.data(), held_count_}; }
  // The held lines are done with: written, or read by the general path.
  void Drop() {
    held_count_ = 0;
    pending_.clear();
  }

  // A program line as a statement's output is written for it.
  struct LineRef {
    int number;
    std::string_view text;
    std::size_t comment_at;
    std::size_t indent;  // the blanks that begin it, as its split found them
  };
  // What a statement becomes: its call (on its first line), its lines kept
  // as written, or its lines made comments.
  struct Plan;

 private:
  void Hold(const LineRef& line);
  // `open_string`: a string of `code` is left open.
  bool Statement(std::string_view code, bool open_string, std::span<const LineRef> lines,
                 OutLineSink& sink);
  bool Word(std::string_view code, bool open_string, Plan& plan);
  bool Store(std::string_view code);
  void TextLine(int number, std::string_view text, OutLineSink& sink);
  void Put(OutLineSink& sink, const LineRef& line, const char* end);

  StatementTranslator& statements_;
  FreeFormCounts& counts_;
  std::array<HeldLine, kMaxHeld + 1> held_;
  std::size_t held_count_ = 0;
  std::string pending_;  // the statement's code, its lines joined by a blank
  // Where each output line is built: room for the longest a statement the
  // fast path takes can give.
  std::vector<char> room_;
  std::optional<GetTarget> target_;  // a GET's, while its statement is written
  bool in_text_ = false;
};

}  // namespace kestrel::freeform
