// The Pascal's constant expressions as the reader works them out, in
// Pascal's own forms and in the forms the translator copies from dBASE,
// and a name that is assigned to rather than called.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "preview/pascal_constants.h"
#include "preview/pascal_reader.h"

namespace kestrel::screens {
namespace {

const std::optional<std::string> kNotConstant;

TEST(PascalConstants, CallsOfLiteralsAreWorkedOut) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"'abc'", "abc"},
      {"'It''s' + 'x'", "It'sx"},
      {"Chr(65)", "A"},
      {"chr( 66 )+'c'", "Bc"},
      {"#65", "A"},
      {"#$41#66", "AB"},
      {"'a'#13'b'", "a\rb"},
      {"#196 + #196", "\xC4\xC4"},
      {"CHR(219)+SPACE(21)+CHR(219)", "\xDB" + std::string(21, ' ') + "\xDB"},
      {"REPLICATE('-',3)", "---"},
      {"Replicate(Chr(205), 2)", "\xCD\xCD"},
      {"REPL('=',3)+SPAC(2)+CHR(65)", "===  A"},
      {"StringOfChar('-', 4)", "----"},
      {"('abc')", "abc"},
      {"(('a') + #66)", "aB"},
      {"Chr(x)", kNotConstant},
      {"Chr(300)", kNotConstant},
      {"#", kNotConstant},
      {"#x", kNotConstant},
      {"'open", kNotConstant},
      {"PadC(Tambo, 12)", kNotConstant},
      {"'a' b", kNotConstant},
      {"SPACE(100000)", kNotConstant},
      {std::string(500, '(') + "'a'" + std::string(500, ')'), kNotConstant},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(PascalConstantText(text), shown) << text;
}

// dBASE's "AT = 5" copied into the Pascal as it stands, or made Pascal.
TEST(PascalConstants, AVariableNamedAsACallIsNoCall) {
  for (const char* line : {"AT = 5", "AT := 5;", "at=5", "Box = 1;", "ClrScr = .T."}) {
    PascalReader reader;
    std::vector<PascalEvent> events = reader.Line(1, line);
    for (PascalEvent& e : reader.Finish()) events.push_back(std::move(e));
    EXPECT_TRUE(events.empty()) << line;
  }
}

}  // namespace
}  // namespace kestrel::screens
