/*
 * Checks how a table cell's text is changed for display by its format kind, and how a text is
 * split in two at a delimiter. Text that does not fit its kind mostly passes through as it is.
 */
#include "core/cell_text.h"

#include <gtest/gtest.h>

#include "core/format_settings.h"
#include "core/seats.h"

namespace {

struct Conversion {
  int kind, decimals;
  std::string text, shown;
};

TEST(CellText, ConversionByFormatKind) {
  SeatLetters[South] = "Z";  // a language whose South is Z
  // Commas are removed before the number is read, so "1,2,3" with one decimal shows 123.0 and
  // "a,bc" loses its comma. A date is a count of days: 45366 days from 30 December 1899 is 15
  // March 2024.
  const std::vector<Conversion> cases = {
      {fkCall, 0, "1NT S", "1!NT Z"},   {fkCall, 0, "Pass", "Pass"},    {fkCall, 0, "pass", "pass"},
      {fkCall, 0, "XX", "XX"},          {fkCall, 0, "2H", "2H"},        {fkCall, 0, "3!S W", "3!S W"},
      {fkCall, 0, "4S N", "4!S N"},         {fkNumber, 2, "1,234", "1,234.00"}, {fkNumber, 0, "abc", "abc"},
      {fkNumber, 0, "-987654", "-987654"}, {fkNumber, 2, "12", "12"},   {fkNumber, 0, "12345", "12,345"},
      {fkNumber, 1, "1,2,3", "123.0"},  {fkNumber, 0, "a,bc", "abc"},   {fkNumber, 0, ",,,", ""},
      {fkDate, 0, "0", "0"},            {fkDate, 0, "x", "x"},          {fkDate, 0, "45366", "3.15.24"},
      {fkDate, 0, "000", "000"},        {fkDate, 0, "45366.5", "45366.5"}, {fkPicture, 0, "1NT S", "1NT S"},
      {fkPlain, 0, "1NT S", "1NT S"},
  };
  for (const Conversion& c : cases) EXPECT_EQ(ConvertCellText(c.text, c.kind, c.decimals), c.shown) << c.text;
  ResetWordTables();
}

TEST(CellText, SplitTwoParts) {
  std::string l, r;
  SplitTwoParts(" left ;\tright\r\n", l, r, ";");
  EXPECT_EQ(l, "left");
  EXPECT_EQ(r, "right");
  SplitTwoParts(" no delimiter ", l, r, ";");
  EXPECT_EQ(l, " no delimiter ");
  EXPECT_EQ(r, "");
  // Only the first delimiter splits; later ones stay in the right part, which the next call must
  // clear.
  SplitTwoParts("A\r\nB\r\nC", l, r, "\r\n");
  EXPECT_EQ(l, "A");
  EXPECT_EQ(r, "B\r\nC");
  SplitTwoParts("A\r\n", l, r, "\r\n");
  EXPECT_EQ(r, "");
}

}  // namespace
