// Suit-colour schemes, marks turned into symbols and HTML colour texts.
#include "core/suit_marks.h"

#include <gtest/gtest.h>

#include "core/range_error.h"
#include "core/seats.h"

namespace {

TEST(SuitMarksTest, ColoursOfTheSchemeInUse) {
  SuitColorScheme = 3;
  EXPECT_EQ(SuitColor(spade), 0xFF0000u);
  EXPECT_EQ(SuitColor(diamond), 0x024080FFu);
  SuitColorScheme = 7;  // out of the table: the two-colour deck
  EXPECT_EQ(SuitColor(diamond), 0x0000FFu);
  EXPECT_EQ(SuitColor(NT), 0x800000u);
  EXPECT_THROW(SuitColor(5), RangeError);
  SetDefaultSuitColors();
  EXPECT_EQ(SuitColorScheme, 0);
  EXPECT_EQ(SuitColor(club), 0x000000u);
}

TEST(SuitMarksTest, MarksBecomeSymbols) {
  const struct {
    const char* text;
    const char* symbols;
  } cases[] = {
      {"", ""},
      {"1!s 2@H 3!NT", "1\u2660 2\u2665 3NT"},
      {"4!N 5!n", "4NT 5!n"},  // only the capital no-trump mark is read
      {"!c!d@h@S", "\u2663\u2666\u2665\u2660"},
      {"a!Xb @", "a!Xb @"},
      {"\\nt and \\n here", "\\NT and \\NT here"},
  };
  for (const auto& c : cases) EXPECT_EQ(SuitMarksToSymbols(c.text), c.symbols) << c.text;
}

TEST(SuitMarksTest, HtmlColours) {
  const struct {
    const char* text;
    TColor color;
  } cases[] = {
      {"FF8000", 0x0080FF}, {"ff8000", 0x0080FF}, {"0000FF", 0xFF0000}, {"FF80001", 0x0080FF},
      {"FF800", 0x0080FF},  // a blue pair of one digit
      {"F", 0xFFFFFF},      {"", 0xFFFFFF},       {"FF80", 0xFFFFFF},    // no blue pair
      {"GG8000", 0xFFFFFF}, {"FF80 0", 0xFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlColorToColor(c.text), c.color) << c.text;
}

}  // namespace
