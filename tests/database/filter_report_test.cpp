// The rows of the filter window's report, from options whose counts are set.
#include "database/statistics/filter_report.h"

#include <gtest/gtest.h>

namespace {

// The outer index is the filter code, so the order here must follow the codes.
const std::vector<std::vector<const char*>> SummaryNames = {
    {"We Open", "They Open", "Pass Out"},
    {"With scores", "Without scores"},
    {"We Declare", "They Declare"},
    {"Partial bid", "Game bid", "Slam bid"},
    {"Contract Made", "Contract Defeated"},
    {"Undoubled", "I double", "Partner doubles", "They double"},
    {"IMPs", "Match Points"},
    {"Master Bridge Club", "BBO Tournament", "Team Game", "Other"}};

// Every option gets one deal and a total of 0.5, so a row the test leaves alone reads "1", "0.5",
// "0.50".
TFilterLists SummaryLists() {
  TFilterLists lists;
  for (size_t code = 0; code < SummaryNames.size(); ++code)
    for (const char* name : SummaryNames[code]) lists[code].emplace_back(name, 1, 0.5);
  return lists;
}

TEST(FillReportGrid, SummaryRowsAndTheTotalsOfItsPlaceCriterion) {
  TFilterLists lists = SummaryLists();
  lists[tfcWhere][0] = TFilterRec("Master Bridge Club", 1234, 12345.25);
  lists[tfcWhere][2] = TFilterRec("Team Game", 3, -7.5);
  // The grid only shows counts, so the zeros an excluded option gets from counting are set by
  // hand; its average must then read 0.00 despite the zero divisor.
  lists[tfcWho][2].Exclude = true;
  lists[tfcWho][2].Count = 0;
  lists[tfcWho][2].Total = 0;
  lists[tfcIMPs][0].Include = true;
  // 22 options, 7 empty rows between the 8 criteria and the Totals make 30 rows. IMPs comes after
  // 16 options and 6 empty rows, hence index 22. The Totals average is 12338.75 / 1239 = 9.96.
  const std::vector<TReportRow> rows = FillReportGrid(lists, tfpSum, {});
  // grid rows count from 1 below the titles
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[0], (TReportRow{"0", "0", "We Open", "1", "0.5", "0.50"}));
  EXPECT_EQ(rows[2], (TReportRow{"0", "1", "Pass Out", "0", "0.0", "0.00"}));
  EXPECT_EQ(rows[3], TReportRow{});
  EXPECT_EQ(rows[22], (TReportRow{"1", "0", "IMPs", "1", "0.5", "0.50"}));
  EXPECT_EQ(rows[23], (TReportRow{"0", "0", "Match Points", "1", "0.5", "0.50"}));
  EXPECT_EQ(rows[25], (TReportRow{"0", "0", "Master Bridge Club", "1,234", "12,345.3", "10.00"}));
  EXPECT_EQ(rows[27], (TReportRow{"0", "0", "Team Game", "3", "-7.5", "-2.50"}));
  // only the place criterion: 1234 + 1 + 3 + 1 deals
  EXPECT_EQ(rows[29], (TReportRow{"", "", "Totals", "1,239", "12,338.8", "9.96"}));
}

TEST(FillReportGrid, NumbersOfEachMeasureAndPointCount) {
  TFilterLists lists;
  for (int p = 0; p < 24; ++p) lists[tfcOHCP].emplace_back(std::to_string(p), 2, 111.1);
  // The percent sign and the one-decimal average need both Measure 0 and OnlyShow 2; with another
  // measure the same OnlyShow leaves plain numbers.
  const struct {
    TReportShape shape;
    size_t rows;
    TReportRow first;
  } cases[] = {
      {{0, 0, 3}, 25, {"0", "0", "0", "2", "111.1", "55.55"}},
      {{0, 2, 3}, 25, {"0", "0", "0", "2", "111.1%", "55.6%"}},  // a sum of matchpoint percentages
      {{1, 2, 3}, 25, {"0", "0", "0", "2", "111.1", "55.55"}},
      {{2, 2, 4}, 14, {"0", "0", "0", "2", "111.1", "55.55"}},   // losing tricks: 13 of them
  };
  for (const auto& c : cases) {
    const std::vector<TReportRow> rows = FillReportGrid(lists, tfpHCP, c.shape);
    ASSERT_EQ(rows.size(), c.rows) << c.shape.Measure << c.shape.OnlyShow << c.shape.EvalMethod;
    EXPECT_EQ(rows[0], c.first);
    EXPECT_EQ(rows.back()[2], "Totals");
    // Two deals for each row above the Totals: 48 for 24 options, but 26 for losing tricks, so
    // options beyond the 13 shown must not be added in.
    EXPECT_EQ(rows.back()[3], std::to_string(2 * (c.rows - 1)));
  }
  EXPECT_EQ(MeasureLabel({0, 0, 0}), "Actual Score");
  EXPECT_EQ(MeasureLabel({0, 1, 0}), "Actual IMPs");
  EXPECT_EQ(MeasureLabel({0, 2, 0}), "MP %");
  EXPECT_EQ(MeasureLabel({1, 2, 0}), "Average IMPs vs. Par");
  EXPECT_EQ(MeasureLabel({2, 0, 0}), "Declarer Advantage");
}

// Without options there is no Totals row either, only one row of empty cells.
TEST(FillReportGrid, ANamePageWithoutNamesHasOneEmptyRow) {
  EXPECT_EQ(FillReportGrid(TFilterLists{}, tfpOpp, {}), std::vector<TReportRow>{TReportRow{}});
}

}  // namespace
