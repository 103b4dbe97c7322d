#include "core/text_utils.h"

#include <gtest/gtest.h>

TEST(TextUtils, ListsAndPositions) {
  EXPECT_EQ(SplitToList(',', "a,,b,"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SplitToList(',', "").empty());
  std::vector<std::string> seats = {"N", "E", "S", "W"};
  EXPECT_EQ(IndexOfText("s", seats, 3), 2);
  EXPECT_EQ(IndexOfText("s", seats, 1), -1);
  EXPECT_EQ(IndexOfText("s", seats, -1), -1);
  EXPECT_EQ(LastPos("bc", "abcabc"), 5u);
  EXPECT_EQ(LastPos("x", "abc"), 0u);
  EXPECT_EQ(ReplaceAll("aXbXX", "X", "XY"), "aXYbXYXY");
}

TEST(TextUtils, NameIndexIgnoresCaseAndKeepsTheFirstOfEqualNames) {
  const TNameIndex index({"Score", "ScoreIMP", "Play", "score", "OptimumResultTable", "Deal", "Dealer"});
  const std::pair<const char*, int> cases[] = {
      {"Score", 0}, {"SCORE", 0},  {"scoreimp", 1}, {"PLAY", 2},   {"optimumresulttable", 4},
      {"Deal", 5},  {"dealer", 6}, {"Dea", -1},     {"Scores", -1}, {"", -1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(index.Find(text), expected) << text;
  EXPECT_EQ(TNameIndex({}).Find("x"), -1);
}

TEST(TextUtils, NumbersAndNames) {
  EXPECT_EQ(ZeroPad(7, 3), "007");
  EXPECT_EQ(ZeroPad(1234, 2), "1234");
  EXPECT_EQ(ZeroPad(-7, 3), "-007");
  EXPECT_EQ(ShortenName("Short Name"), "Short Name");
  // 30 characters: the last 24 are "dre Jonathan Smith-Jones", then what follows their first blank
  EXPECT_EQ(ShortenName("Alexandre Jonathan Smith-Jones"), "Jonathan Smith-Jones");
  EXPECT_EQ(PositiveDifference(3, 5), 0);
  EXPECT_EQ(PositiveDifference(5, 3), 2);
}
