// Writes a program in the style people write dBASE by hand, and beside it
// the record of where each screen statement must be drawn, so that a
// free-form translation can be checked without reading dBASE a second time.
//
//   gen_handwritten MEGABYTES OUT.PRG OUT.PLACES
//
// The program mixes case, abbreviations of four letters or more, tabs,
// continued lines, coordinates as arithmetic of literals, all three string
// forms, SAY ... GET of memory variables given a type before, and decoys
// that hold statement text without being statements (a "?" of a string,
// comments of each kind, a TEXT block). CR LF lines; the same bytes on
// every run.
//
// Each line of OUT.PLACES: the program line the statement starts on, the
// call it must become and its first arguments as the call has them
// (1-based, column first):
//   12 AT 11 6            @ 5,10 SAY ...
//   14 SayGet 21 8        @ 7,20 GET ... (or SAY ... GET)
//   20 Box 3 2 79 24      @ 1,2 TO 23,78 (left, top, right, bottom)
// and for a decoy line, that it must hold no call:
//   31 none
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Random {
 public:
  uint32_t Below(uint32_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ % bound);
  }
  bool OneIn(uint32_t n) { return Below(n) == 0; }

 private:
  uint64_t state_ = 0x2545F4914F6CDD1DULL;  // xorshift64
};

// Writes the program and its record a block at a time.
class Writer {
 public:
  Writer(std::FILE* program, std::FILE* places) : program_(program), places_(places) {}

  // One physical line of the program.
  void Line(const std::string& text) {
    block_ += text;
    block_ += "\r\n";
    ++line_;
    if (block_.size() >= (1u << 20)) Flush();
  }
  void Place(const std::string& what) { record_ += std::to_string(line_ + 1) + " " + what + "\n"; }
  bool Flush() {
    const bool ok = std::fwrite(block_.data(), 1, block_.size(), program_) == block_.size() &&
                    std::fwrite(record_.data(), 1, record_.size(), places_) == record_.size();
    written_ += block_.size();
    block_.clear();
    record_.clear();
    ok_ = ok_ && ok;
    return ok_;
  }
  unsigned long long written() const { return written_ + block_.size(); }
  bool ok() const { return ok_; }

 private:
  std::FILE* program_;
  std::FILE* places_;
  std::string block_, record_;
  unsigned long long line_ = 0, written_ = 0;
  bool ok_ = true;
};

class Generator {
 public:
  explicit Generator(Writer& out) : out_(out) {}

  // One group of lines: a statement, a decoy or an ordinary line.
  void Next() {
    switch (random_.Below(16)) {
      case 0:
      case 1:
      case 2:
      case 3:
        Say();
        break;
      case 4:
      case 5:
        SayGet();
        break;
      case 6:
        Frame();
        break;
      case 7:
        Box();
        break;
      case 8:
        ClearTo();
        break;
      case 9:
        Decoy();
        break;
      case 10:
        TextBlock();
        break;
      case 11:
        out_.Line(Word("clear") + (random_.OneIn(2) ? "" : " " + Word("screen")));
        break;
      case 12:
        out_.Line(Indent() + Word("read"));
        break;
      default:
        Ordinary();
        break;
    }
  }

 private:
  // A keyword in one of the spellings dBASE accepts: any case, and (unless
  // `whole`) cut to four letters or more.
  std::string Word(const char* keyword, bool whole = false) {
    const std::string word = keyword;
    std::size_t keep = word.size();
    if (!whole && keep > 4 && random_.OneIn(3))
      keep = 4 + random_.Below(static_cast<uint32_t>(keep - 3));
    const uint32_t spelling = random_.Below(3);  // upper, capitalised, lower
    std::string spelt;
    for (std::size_t i = 0; i < keep; ++i) {
      const bool upper = spelling == 0 || (spelling == 1 && i == 0);
      spelt += upper ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    }
    return spelt;
  }
  std::string Indent() {
    static const char* const kIndents[] = {"", "", "   ", "\t", "\t\t", "      "};
    return kIndents[random_.Below(6)];
  }
  std::string Gap() { return random_.OneIn(3) ? "" : random_.OneIn(4) ? "\t" : " "; }
  // `value` as a literal or as arithmetic of literals that gives it.
  std::string Number(int value) {
    switch (random_.Below(8)) {
      case 0:
        return value >= 2 ? std::to_string(value - 2) + "+2" : std::to_string(value);
      case 1:
        return std::to_string(value + 3) + " - 3";
      case 2:
        return value % 2 == 0 && value > 0 ? std::to_string(value / 2) + "*2"
                                           : std::to_string(value);
      case 3:
        return "(" + std::to_string(value) + ")";
      case 4:
        return value == 4 ? "2**2" : value == 9 ? "3^2" : std::to_string(value);
      case 5:
        return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
      default:
        return std::to_string(value);
    }
  }
  std::string Text() {
    static const char* const kWords[] = {"Customer", "Name", "Address", "Total",  "Enter",
                                         "the",      "code", "Date",    "Amount", "Page"};
    std::string text = kWords[random_.Below(10)];
    for (uint32_t n = random_.Below(3); n != 0; --n)
      text += std::string(" ") + kWords[random_.Below(10)];
    return text;
  }
  std::string Literal(const std::string& text) {
    switch (random_.Below(3)) {
      case 0:
        return "\"" + text + "\"";
      case 1:
        return "'" + text + "'";
      default:
        return "[" + text + "]";
    }
  }
  // "@ r,c" with its place; the record's arguments (column, row) from 1.
  std::string At(int row, int col) {
    return Indent() + "@" + Gap() + Number(row) + Gap() + "," + Gap() + Number(col);
  }
  std::string Place(int col, int row) {
    return std::to_string(col + 1) + " " + std::to_string(row + 1);
  }
  // The statement as one line or continued over two.
  void Statement(const std::string& head, const std::string& tail) {
    if (random_.OneIn(5)) {
      out_.Line(head + " ;");
      out_.Line(Indent() + "  " + tail);
    } else {
      out_.Line(head + " " + tail);
    }
  }

  void Say() {
    const int row = static_cast<int>(random_.Below(25)), col = static_cast<int>(random_.Below(60));
    out_.Place("AT " + Place(col, row));
    Statement(At(row, col), Word("say") + " " + Literal(Text()));
  }
  void SayGet() {
    const int row = static_cast<int>(random_.Below(25)), col = static_cast<int>(random_.Below(50));
    const std::string var = "m" + std::to_string(random_.Below(40));
    if (random_.OneIn(2)) {
      out_.Line(Indent() + Word("store") + " " + Word("space", true) + "(" +
                std::to_string(5 + random_.Below(20)) + ") TO " + var);
    } else {
      out_.Line(Indent() + var + " = " + std::to_string(random_.Below(1000)));
    }
    out_.Place("SayGet " + Place(col, row));
    const std::string say = random_.OneIn(2) ? Word("say") + " " + Literal(Text()) + " " : "";
    Statement(At(row, col), say + Word("get") + " " + var);
  }
  // Top, left, bottom, right within the screen, bottom right of top left.
  void Corners(int* top, int* left, int* bottom, int* right) {
    *top = static_cast<int>(random_.Below(20));
    *left = static_cast<int>(random_.Below(60));
    *bottom = *top + 1 + static_cast<int>(random_.Below(static_cast<uint32_t>(24 - *top)));
    *right = *left + 1 + static_cast<int>(random_.Below(static_cast<uint32_t>(79 - *left)));
  }
  std::string Corner(int row, int col) { return Number(row) + Gap() + "," + Gap() + Number(col); }
  void PlaceBox(int top, int left, int bottom, int right) {
    out_.Place("Box " + std::to_string(left + 1) + " " + std::to_string(top + 1) + " " +
               std::to_string(right + 1) + " " + std::to_string(bottom + 1));
  }
  void Frame() {
    int top, left, bottom, right;
    Corners(&top, &left, &bottom, &right);
    PlaceBox(top, left, bottom, right);
    Statement(At(top, left), Word("to") + " " + Corner(bottom, right) +
                                 (random_.OneIn(2) ? " " + Word("double") : ""));
  }
  void Box() {
    static const char* const kFrames[] = {"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3",
                                          "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA"};
    int top, left, bottom, right;
    Corners(&top, &left, &bottom, &right);
    PlaceBox(top, left, bottom, right);
    Statement(At(top, left) + "," + Gap() + Corner(bottom, right),
              Word("box") + " " + Literal(kFrames[random_.Below(2)]));
  }
  void ClearTo() {
    int top, left, bottom, right;
    Corners(&top, &left, &bottom, &right);
    PlaceBox(top, left, bottom, right);
    Statement(At(top, left), Word("clear") + " " + Word("to") + " " + Corner(bottom, right));
  }
  void Decoy() {
    out_.Place("none");
    switch (random_.Below(4)) {
      case 0:
        out_.Line(Indent() + "? \"@ 5,5 SAY\"");
        break;
      case 1:
        out_.Line("* @ 1,1 SAY \"x\"");
        break;
      case 2:
        out_.Line(Indent() + "x = 1   && @ 2,2 SAY \"y\"");
        break;
      default:
        out_.Line(Word("note") + " @ 3,3 SAY \"z\"");
        break;
    }
  }
  void TextBlock() {
    out_.Line(Indent() + Word("text"));
    out_.Place("none");
    out_.Line("  @ 4,4 SAY \"help\"");
    out_.Place("none");
    out_.Line("  Function keys: F1 help");
    out_.Line(Indent() + Word("endtext", true));
  }
  void Ordinary() {
    static const char* const kLines[] = {
        "SET TALK OFF", "RETURN", "DO WHILE .T.",        "ENDDO",     "IF mcode = \"A\"", "ENDIF",
        "SKIP",         "GO TOP", "mtotal = mtotal + 1", "? \"Done\""};
    out_.Line(Indent() + kLines[random_.Below(10)]);
  }

  Writer& out_;
  Random random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_handwritten MEGABYTES OUT.PRG OUT.PLACES\n");
    return 2;
  }
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10) * 1000000ULL;
  std::FILE* program = std::fopen(argv[2], "wb");
  std::FILE* places = std::fopen(argv[3], "wb");
  if (program == nullptr || places == nullptr) {
    std::perror(program == nullptr ? argv[2] : argv[3]);
    return 1;
  }
  Writer out(program, places);
  Generator generator(out);
  out.Line("* generated in the style of a hand-written program");
  while (out.written() < target) generator.Next();
  const bool ok = out.Flush() && std::fclose(program) == 0 && std::fclose(places) == 0;
  if (!ok) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
