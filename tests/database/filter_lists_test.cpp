// The filter window's options: each criterion's names in value order, as many as its codes have
// letters, and a page cleared of its flags alone.
#include "database/statistics/filter_lists.h"

#include <gtest/gtest.h>

#include "core/report_texts.h"
#include "filter_option_lists.h"
#include "program_state_test.h"

namespace {

// FilterLists is shared state that the tests below change, so SetUp builds it anew before each of
// them, after filling the report texts.
class FilterListsTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    FillReportTexts();
    SetupFilterLists();
  }
  // The option's value is its index in the list; at() throws on an index past the end, so a list
  // that is too short fails the test.
  static const std::string& Name(tFilterCode code, size_t value) { return FilterLists[code].at(value).Name; }
};

TEST_F(FilterListsTest, EveryCriterionListsItsOptionsInValueOrder) {
  // The name codes must start empty, as their expected count is 0.
  for (int code = 0; code < FilterCodeCount; ++code)
    EXPECT_EQ(FilterLists[code].size(), size_t(FilterOptionCounts[code])) << "code " << code;
  // Values are offsets from a criterion's lowest option: in tfcIMPtable 0 IMPs is value 12 and 1
  // IMP value 13. The space before a single digit is part of the name.
  const struct {
    tFilterCode code;
    size_t value;
    const char* name;
  } cases[] = {
      {tfcWho, 2, "Pass Out"},        {tfcBids, 1, "1!c"},       {tfcOHCP, 0, " 0"},     {tfcOHCP, 9, " 9"},
      {tfcOHCP, 10, "10"},            {tfcRHCP, 23, "23+"},      {tfcOZar, 0, "0-19"},   {tfcOZar, 25, "44+"},
      {tfcOFFHCP, 1, "11"},           {tfcOFFHCP, 27, "37+"},    {tfcIMPtable, 0, "<=-12"}, {tfcIMPtable, 12, "0"},
      {tfcIMPtable, 13, " 1"},        {tfcIMPtable, 24, ">=12"}, {tfcOLenC, 0, "0!C"},   {tfcRlenS, 7, "7+!S"},
      {tfcOLenH, 3, "3!H"},           {tfcLeadSuit, 0, "!N Contracts"},
      {tfcDDBidding, 22, "They doubled making contract"},
  };
  for (const auto& c : cases) EXPECT_EQ(Name(c.code, c.value), c.name) << "code " << c.code << " value " << c.value;
}

TEST_F(FilterListsTest, ClearingAPageLeavesTheOtherPagesFlagged) {
  FilterLists[tfcWho][0].Include = true;
  FilterLists[tfcWhere][3].Exclude = true;
  FilterLists[tfcOpens][1].Include = true;
  FilterLists[tfcWho][1].Count = 7;
  // Who and Where belong to this page, Opens to another; the count of 7 must survive, as only
  // flags are cleared.
  ClearFilterPage(tfpSum);
  EXPECT_FALSE(FilterLists[tfcWho][0].Include);
  EXPECT_FALSE(FilterLists[tfcWhere][3].Exclude);
  EXPECT_TRUE(FilterLists[tfcOpens][1].Include);
  EXPECT_EQ(FilterLists[tfcWho][1].Count, 7);
}

}  // namespace
