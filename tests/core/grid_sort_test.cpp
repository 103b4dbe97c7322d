/*
 * Checks how grid rows are ordered and how the numbers and dates behind that order are read and
 * written. CompareCells compares two cell texts by a numbered kind, NextDescending picks the
 * direction, and StableSortRows moves whole rows by the sign of a comparison. Dates are read
 * through the process-wide FormatSettings, so a test that changes them has to restore them before
 * the next one runs.
 */
#include "core/grid_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/format_settings.h"

namespace {

// Two cells and the sign expected in ascending order; descending must give the exact negative, so
// a tie stays 0 both ways.
struct Pair {
  int kind;
  std::string a, b;
  int expected;
};

TEST(GridSort, KindRules) {
  // Several pairs would come out the other way as plain text. Kind 4 reads "1,200" as 1200, above
  // 950, and kind 9 compares the numbers in "Board 9" and "Board 10" although '9' sorts after '1'.
  const std::vector<Pair> cases = {
      {1, "apple", "Banana", -1},   {1, "ABC", "abc", 0},        {3, "abc", "ABC", -1},
      {2, "b", "A", 1},             {4, "1,200", "950", 1},      {4, "", "0", 0},
      {5, "-3.5", "x", -1},         {6, "45%", "7%", 1},         {6, "12.5", "12.5%", 0},
      {9, "Board 9", "Board 10", -1}, {9, "Board 10", "Board 100", -1}, {9, "", "x", -1},
      {9, "x", "", -1},             {9, "Board", "Board 2", -1}, {9, "7", "7", 0},
      {9, "abc", "abd", -1},        {10, "?", "2024.01.01", -1}, {10, "2024.01.01", "?", -1},
      {10, "", "", -1},             {10, "2024.03.05 10:00", "2024.03.05 09:30", 1},
      {10, "2024.03.05", "bad", 0}, {11, "2024.01.02", "2023.12.31", 1}, {11, "2024.13.02", "2023.12.31", 0},
      {12, "1C", "1NT", -1},        {12, "1NT", "2C", -1},       {12, "3H", "3HX", -1},
      {12, "XX", "1C", -1},         {12, "X", "Pass", -1},       {12, "Pass", "1C", -1},
      {12, "", "7NT", 1},           {12, "4!S", "4!S", 0},       {12, "4S!b", "4S!a", 1},
      {13, "~a!b", "ab", 0},        {14, "AK2", "T9", 1},        {14, "AK2", "KQ3", 1},
      {15, "AK2", "KQ3", 1},        {15, "T", "J", -1},          {15, "Q", "K", -1},
      {16, "a", "b", 0},            {17, "3-7", "3-12", -1},     {17, "3-12", "4", -1},
      {17, "3-x", "1", 0},          {18, "2-b", "10-a", -1},     {18, "x-b", "0-a", 1},
      {18, "abc", "-b", -1},         {19, "a", "b", 0},           {-1, "a", "b", 0},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ": " + c.a + " / " + c.b);
    EXPECT_EQ(CompareCells(c.kind, false, c.a, c.b), c.expected);
    EXPECT_EQ(CompareCells(c.kind, true, c.a, c.b), -c.expected);
  }
}

TEST(GridSort, DatesFollowTheProcessSettings) {
  FormatSettings.DateSeparator = '/';
  FormatSettings.ShortDateFormat = "m/d/yyyy";
  EXPECT_EQ(CompareCells(11, false, "3/15/2024", "12/1/2023"), 1);
  EXPECT_EQ(CompareCells(10, false, "3/15/24 8:00", "3/15/24 7:59:59"), 1);
  // With '/' as the separator the dotted text is no date, and kind 11 answers 0 when either side
  // can't be read.
  EXPECT_EQ(CompareCells(11, false, "2024.03.15", "12/1/2023"), 0);
  // Other tests here read dates such as "2024.03.15" and would fail if the slash format stayed
  // set.
  ResetFormatSettings();
}

TEST(GridSort, DirectionRules) {
  // a fresh grid has sorted column 0 last, descending off
  bool descending = false;
  int last = 0;
  auto sort = [&](int col) {
    // The previous column must still be in last here, so it is updated only afterwards. The same
    // column again flips the direction, while another column keeps the current one: 2, 2, 3, 3
    // gives false, true, true, false.
    descending = NextDescending(col, last, descending);
    last = col;
    return descending;
  };
  EXPECT_FALSE(sort(2));
  EXPECT_TRUE(sort(2));
  EXPECT_TRUE(sort(3));
  EXPECT_FALSE(sort(3));
  EXPECT_FALSE(NextDescending(0, 0, true));
  EXPECT_TRUE(NextDescending(0, 0, false));
}

// Rows of mixed values with their first column as the row's identity.
std::vector<std::vector<std::string>> MixedRows() {
  // Besides ordinary cells there are broken UTF-8 sequences, an impossible date and "1e400", which
  // is too large for a double.
  const std::vector<std::string> values = {
      "",      "?",        " ",          "0",           "1,200",   "950",       "-3.5",   "45%",
      "abc",   "ABC",      "Board 9",    "Board 10",    "Board",   "1NT",       "3HX",    "XX",
      "Pass",  "4!S N",    "2024.03.05", "2024.13.40",  "2024.03.05 10:00",      "AK2",    "KQ3",
      "3-7",   "3-12",     "3-x",        "10-a",        "\xff\xfe", "caf\xc3\xa9", "\xe2\x99",  "~a!b",
      "7",     "007",      "7.0",        "1e400",       "-",       "--",        "x-",
  };
  std::vector<std::vector<std::string>> rows;
  // The steps 7 and 11 share no factor with the 38 values, so each value lands three times in
  // either column. Rows 0, 38 and 76 are alike but for their number, which gives ties to test
  // stability with. Keep this in mind when adding values.
  for (size_t i = 0; i < values.size() * 3; ++i)
    rows.push_back({std::to_string(i), values[(i * 7) % values.size()], values[(i * 11 + 3) % values.size()]});
  return rows;
}

TEST(GridSort, EveryKindReordersWholeRowsStably) {
  const auto input = MixedRows();
  // the kinds whose comparison is a consistent order even on these texts
  const std::vector<int> consistent = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 18};
  for (int kind = 0; kind < CompareKindCount; ++kind)
    for (bool descending : {false, true})
      for (int col : {1, 2}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + (descending ? " descending" : " ascending"));
        auto rows = input;
        auto compare = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
          return CompareCells(kind, descending, a[col], b[col]);
        };
        StableSortRows(rows, 0, rows.size(), compare);
        // the input rows, each whole, none lost or doubled
        auto a = rows, b = input;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b);
        // Kinds 9, 10, 11 and 17 are checked only for lost or doubled rows. Kind 10, for example,
        // answers -1 for "?" against a date in both orders, so no arrangement could satisfy the
        // check below.
        if (std::find(consistent.begin(), consistent.end(), kind) == consistent.end()) continue;
        for (size_t i = 1; i < rows.size(); ++i) {
          int r = compare(rows[i - 1], rows[i]);
          ASSERT_LE(r, 0) << rows[i - 1][col] << " / " << rows[i][col];
          if (r == 0) {
            // Row numbers must rise within a tie in descending order too, as the direction turns
            // the comparison and not the input order.
            ASSERT_LT(std::stoi(rows[i - 1][0]), std::stoi(rows[i][0])) << "equal rows keep their order";
          }
        }
      }
}

TEST(GridSort, PartOfTheRowsAndComparisonsOfAnySign) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 100; ++i) rows.push_back({std::to_string(i)});
  auto sorted = rows;
  // a comparison that answers at random, any magnitude: the rows outside the range stay put
  unsigned seed = 12345;
  // The shifted seed lies between 0 and 16777215, so taking away 4194304 yields both signs. Such
  // answers contradict each other, and the sort must still stay within rows 10 to 89 and lose
  // none.
  StableSortRows(sorted, 10, 90, [&](const auto&, const auto&) {
    seed = seed * 1103515245 + 12345;
    return int(seed >> 8) - (1 << 22);
  });
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[i], rows[i]);
  for (int i = 90; i < 100; ++i) EXPECT_EQ(sorted[i], rows[i]);
  auto middle = std::vector(sorted.begin() + 10, sorted.begin() + 90);
  // Putting the middle back in number order undoes the random shuffle, so a lost or doubled row
  // would show.
  std::sort(middle.begin(), middle.end(), [](auto& a, auto& b) { return std::stoi(a[0]) < std::stoi(b[0]); });
  EXPECT_EQ(middle, std::vector(rows.begin() + 10, rows.begin() + 90));
  // ranges past the end or empty do nothing
  auto copy = rows;
  StableSortRows(copy, 99, 500, [](const auto&, const auto&) { return -1; });
  StableSortRows(copy, 200, 300, [](const auto&, const auto&) { return -1; });
  EXPECT_EQ(copy, rows);
}

TEST(FormatSettings, NumbersAndDates) {
  EXPECT_EQ(FormatThousands(1234, 2), "1,234.00");
  EXPECT_EQ(FormatThousands(-1234567.5, 1), "-1,234,567.5");
  EXPECT_EQ(FormatThousands(12345, 0), "12,345");
  EXPECT_EQ(FormatThousands(999, 0), "999");
  // Day 45366 is 15 March 2024, counted from 30 December 1899; the next check reads the same day
  // back from text.
  EXPECT_EQ(ShortMonthDayYear(45366), "3.15.24");
  EXPECT_EQ(ReadDate("2024.03.15"), 45366);
  // These settings are passed to each call, so the process-wide ones stay untouched.
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  EXPECT_EQ(ReadDecimal("1,5", comma), 1.5);
  // The point is the thousand separator here, yet "1.5" is refused and not read as 15.
  EXPECT_FALSE(ReadDecimal("1.5", comma));
  EXPECT_EQ(FormatThousands(1234.5, 2, comma), "1.234,50");
}

}  // namespace
