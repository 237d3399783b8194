/*
 * Rewrites a line through a series of column tests, each applied to what the earlier ones left, so
 * their order is part of the result. Columns that a short line lacks read as empty, which makes
 * the test on them fail. The table layer is asked only for USE and GET lines.
 */
#include "support/reference_pipeline.h"

#include <initializer_list>

namespace kestrel::testing {
namespace {

// Columns a to b (1-based), as far as they exist.
std::string Cols(const std::string& w, std::size_t a, std::size_t b) {
  // Column a must be at least 1. For "CLEAR", columns 4 to 9 are cut to 4 to 5 and give "AR".
  if (a > w.size() || b < a) return "";
  return w.substr(a - 1, std::min(b, w.size()) - a + 1);
}
std::string Rest(const std::string& w, std::size_t a) { return Cols(w, a, w.size()); }

bool Is(const std::string& w, std::size_t a, const std::string& k) { return Cols(w, a, a + k.size() - 1) == k; }

// Joins left to right; each join keeps at most 255 characters.
std::string Join(std::initializer_list<std::string> pieces) {
  std::string r;
  // Cutting after each piece means that a long line loses its tail, the closing ");" included.
  for (const std::string& p : pieces) r = (r + p).substr(0, 255);
  return r;
}

// The two digits at k count from 0 and the result from 1: "10" gives 11.
std::string Coord(const std::string& w, std::size_t k, DecimalSeparator sep) {
  return std::string(IntToText(TextToInt(Cols(w, k, k + 1), sep) + 1, 2).view());
}

std::string UpToSpace(const std::string& text, bool with_space) {
  std::size_t space = text.find(' ');
  return space == std::string::npos ? text : text.substr(0, space + (with_space ? 1 : 0));
}

std::string TypeToken(TableLayer& tables, uint8_t n) {
  char t = tables.FieldType(n);
  if (t == 'N') return tables.FieldDec(n) != 0 ? "R " : "LI";
  if (t == 'C') return "S ";
  return std::string(1, t) + " ";
}

}  // namespace

std::string ReferenceConvert(std::string w, TableLayer& tables, DecimalSeparator sep) {
  // The added "{" moves the text one column right, and the later tests see it there.
  if (Is(w, 1, "*")) w = Join({"{", w, "}"});
  if (Is(w, 1, "SELECT")) w = Join({"Select(", Rest(w, 8), ");"});
  if (Is(w, 1, "USE")) {
    const std::string name = UpToSpace(Rest(w, 5), false);
    tables.Use(name);
    w = Join({"Use('", name, "'", ", ", "@", name, ", SizeOf(", name, "));"});
  }
  if (Is(w, 1, "CLEAR")) w = "ClrScr;";
  if (Is(w, 1, "READ")) w = "ReadGets;";
  // Runs after USE, so names are covered too, and before BOX, SAY and GET, which take over text
  // already changed.
  for (char& c : w) {
    if (c == '"') c = '\'';
  }
  if (Is(w, 15, "BOX") && w.size() >= 20) {
    // Unsigned, since 218 and 201 would be negative in a signed char and match nothing.
    const unsigned char frame = static_cast<unsigned char>(w[19]);
    const char* style = frame == 218 ? ", SingleLine, " : frame == 201 ? ", DoubleLine, " : frame == 32 ? ", NoLine, " : nullptr;
    if (style != nullptr) {
      w = Join({"Box(", Coord(w, 6, sep), ", ", Coord(w, 3, sep), ", ", Coord(w, 12, sep), ", ",
                Coord(w, 9, sep), style, "''", ");"});
    }
  }
  if (Is(w, 9, "SAY")) w = Join({"AT(", Coord(w, 6, sep), ", ", Coord(w, 3, sep), ", ", Rest(w, 13), ");"});
  if (Is(w, 9, "GET")) {
    const std::string field = UpToSpace(Rest(w, 13), true);
    const uint8_t n = tables.FieldNo(field);
    // Separate statements keep the table calls in a fixed order. A field of type N is asked for
    // its decimals twice, first inside TypeToken.
    const std::string c6 = Coord(w, 6, sep), c3 = Coord(w, 3, sep);
    const std::string type = TypeToken(tables, n);
    const std::string len(IntToText(tables.FieldLen(n), 3).view());
    const std::string dec(IntToText(tables.FieldDec(n), 3).view());
    w = Join({"SayGet(", c6, ", ", c3, ", ", "''", ", ", "_", (field + std::string(10, ' ')).substr(0, 10),
              ", ", "_", type, ", ", len, ", ", dec, ");"});
  }
  return w;
}

}  // namespace kestrel::testing
