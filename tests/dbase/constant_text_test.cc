// What a SAY of a constant expression shows, as the reader works it out,
// and literals in brackets read as the literals they are.
#include "dbase/constant_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dbase/statements.h"

namespace kestrel::dbase {
namespace {

// No value at all, which is not the same as an empty text: SPACE(0) below is constant and shows
// nothing, while SPACE(-1) cannot be worked out.
const std::optional<std::string> kNotConstant;

TEST(ConstantText, CallsOfLiteralsAreWorkedOut) {
  // Good form is not enough for a value. CHR(256) is past the last one-byte code, 100000 hyphens
  // are refused where three are given, and 500 brackets get no value although each has its
  // partner.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"CHR(219)+SPACE(21)+CHR(219)", "\xDB" + std::string(21, ' ') + "\xDB"},
      {"chr(65) + 'B' + [C]", "ABC"},
      {"REPLICATE(\"-\", 3)", "---"},
      {"repl(\"ab\",2)+\"|\"", "abab|"},
      {"SPAC(2+1)", "   "},
      {"REPLICATE(CHR(196), 2*2)", "\xC4\xC4\xC4\xC4"},
      {"(\"abc\")", "abc"},
      {"((\"a\") + [b]) + 'c'", "abc"},
      {"SPACE(0)", ""},
      {"CHR(n)", kNotConstant},
      {"CHR(256)", kNotConstant},
      {"SPACE(-1)", kNotConstant},
      {"REPLICATE(\"-\", 100000)", kNotConstant},
      {"UPPER(\"a\")", kNotConstant},
      {"\"a\" + x", kNotConstant},
      {"(\"a\"", kNotConstant},
      {"CHR(65", kNotConstant},
      {"CHR 65", kNotConstant},
      {"REPLICATE(\"-\")", kNotConstant},
      {std::string(500, '(') + "'a'" + std::string(500, ')'), kNotConstant},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ConstantText(text), shown) << text;
}

// A pair of brackets round a literal must not turn it into an expression, whether it serves as a
// frame, a text or a picture.
TEST(ConstantText, ALiteralInBracketsIsALiteral) {
  const auto box = ReadStatement("@ 1,1,5,10 BOX (\"\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3\")");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->frame_literal);
  EXPECT_EQ(box->frame, "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3");
  const auto say = ReadStatement("@ 1,1 SAY (\"abc\")");
  ASSERT_TRUE(say && say->say);
  EXPECT_EQ(say->say->text, "abc");
  const auto pict = ReadStatement("@ 1,1 SAY total PICT (\"999\")");
  ASSERT_TRUE(pict && pict->say);
  EXPECT_EQ(pict->say->picture, "999");
  // A bracket that is a call's stays an expression.
  EXPECT_FALSE(ReadStatement("@ 1,1 SAY UPPER(\"abc\")")->say->text);
}

TEST(ConstantText, TheReaderReportsWhatASayShows) {
  const auto s = ReadStatement("@ 03,55 SAY CHR(219)+SPACE(21)+CHR(219)");
  ASSERT_TRUE(s && s->say);
  // `text` is for literals, alone or joined, so it stays empty here, while `constant` holds the
  // worked-out bytes: one, then 21 blanks, then one, 23 in all. A plain literal fills `constant`
  // as well.
  EXPECT_FALSE(s->say->text);
  EXPECT_EQ(s->say->constant, "\xDB" + std::string(21, ' ') + "\xDB");
  EXPECT_EQ(ReadStatement("@ 1,1 SAY \"x\"")->say->constant, "x");
  EXPECT_FALSE(ReadStatement("@ 1,1 SAY PADC(TAMBO,12)")->say->constant);
}

// A variable may bear a call's or a command's name.
TEST(ConstantText, AnAssignmentToANameIsNoStatementOfThatName) {
  for (const char* code : {"AT = 5", "AT := 5", "at=5", "CLEAR := 1"}) {
    const auto s = ReadAnyStatement(code);
    ASSERT_TRUE(s) << code;
    EXPECT_EQ(s->kind, StatementKind::kAssign) << code;
    // The screens' reading must give nothing here: CLEAR := 1 taken for a CLEAR would count as
    // wiping the screen.
    EXPECT_FALSE(ReadStatement(code)) << code;
  }
}

}  // namespace
}  // namespace kestrel::dbase
