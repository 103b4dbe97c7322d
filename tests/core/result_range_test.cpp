// The range rule every reader applies: a score beyond 99,999 either way or a trick count outside
// 0..13 is no bridge result.
#include "core/result_range.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pbn_keys.h"

namespace {

TEST(ResultRange, StoredValuesNoBridgeResultHas) {
  const struct {
    int key;
    std::string value;
    bool impossible;
  } cases[] = {
      {tpScore, "NS 620", false},       {tpScore, "EW -7600", false},          {tpScore, "-99999", false},
      {tpScore, "99999", false},        {tpScore, "NS 100000", true},          {tpScore, "EW 4294967716", true},
      {tpScore, "-2147483648", true},   {tpScore, "NS 99999999999999999999999", true},
      {tpScore, "PASS", false},         {tpScore, "?", false},                 {tpScore, "", false},
      {tpScore, "NS 620 EW -620", false}, {tpOptScore, "NS 1000000", true},
      {tpResult, "0", false},           {tpResult, "13", false},               {tpResult, "14", true},
      {tpResult, "-1", true},           {tpResult, "9.5", true},               {tpResult, "99999999999999999999", true},
      {tpResult, "?", false},           {tpScoreIMP, "-200", false},           {tpBoard, "4294967716", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsImpossibleResultValue(c.key, c.value), c.impossible);
  }
}

TEST(ResultRange, ScoresAndTricksReadFromCells) {
  EXPECT_EQ(DealScoreOf(" +110 "), 110);
  EXPECT_EQ(DealScoreOf("-7600"), -7600);
  EXPECT_EQ(DealScoreOf("4294967716"), std::nullopt);
  EXPECT_EQ(DealScoreOf("-2147483648"), std::nullopt);
  EXPECT_EQ(DealScoreOf("PASS"), std::nullopt);
  EXPECT_EQ(TrickCountOf("13"), 13);
  EXPECT_EQ(TrickCountOf("14"), std::nullopt);
  EXPECT_EQ(TricksMade(10, 1, true), 11);
  EXPECT_EQ(TricksMade(10, 10, false), 0);
  EXPECT_EQ(TricksMade(10, 4, true), std::nullopt);
  EXPECT_EQ(TricksMade(10, 4294967296LL, true), std::nullopt);  // no wrap into a count
  EXPECT_EQ(TricksMade(10, -9223372036854775807LL - 1, false), std::nullopt);
}

}  // namespace
