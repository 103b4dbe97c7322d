// The range rule every reader applies: a score beyond any deal's (7,750 either way) or a trick
// count outside 0..13 is no bridge result.
#include "core/result_range.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/pbn_keys.h"

namespace {

TEST(ResultRange, StoredValuesNoBridgeResultHas) {
  const struct {
    int key;
    std::string value;
    bool impossible;
  } cases[] = {
      {tpScore, "NS 620", false},       {tpScore, "EW -7600", false},          {tpScore, "-7750", false},
      {tpScore, "EW 7750", false},      {tpScore, "-7751", true},              {tpScore, "99999", true},
      {tpScore, "NS 100000", true},     {tpScore, "EW 4294967716", true},
      {tpScore, "-2147483648", true},   {tpScore, "NS 99999999999999999999999", true},
      {tpScore, "PASS", false},         {tpScore, "?", false},                 {tpScore, "", false},
      {tpScore, "NS 620 EW -620", false}, {tpOptScore, "NS 1000000", true},
      {tpResult, "0", false},           {tpResult, "13", false},               {tpResult, "14", true},
      {tpResult, "-1", true},           {tpResult, "9.5", true},               {tpResult, "99999999999999999999", true},
      {tpResult, "?", false},           {tpResult, "^9", false},               {tpResult, "^14", true},
      {tpResult, "NS 9 EW 4", false},   {tpScoreIMP, "-200", false},           {tpBoard, "4294967716", false},
      // one rule for every Result that is not a count of tricks
      {tpResult, "+1", true},           {tpResult, "=", true},                 {tpResult, "-2", true},
      {tpResult, "+0", true},           {tpResult, "10 tricks", true},         {tpResult, "", false},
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
  EXPECT_EQ(TrickCountOf("+1"), std::nullopt);  // a result against the contract
  EXPECT_EQ(TrickCountOf(" 9 "), 9);
  EXPECT_EQ(DealScoreOf("7750"), 7750);
  EXPECT_EQ(DealScoreOf("99999"), std::nullopt);
  EXPECT_EQ(TricksMade(10, 1, true), 11);
  EXPECT_EQ(TricksMade(10, 10, false), 0);
  EXPECT_EQ(TricksMade(10, 4, true), std::nullopt);
  EXPECT_EQ(TricksMade(10, 4294967296LL, true), std::nullopt);  // no wrap into a count
  EXPECT_EQ(TricksMade(10, -9223372036854775807LL - 1, false), std::nullopt);
}

// The tricks a Result gives its declarer, in the forms files write.
TEST(ResultRange, DeclarerTricksOfAResult) {
  const struct {
    std::string result;
    THand declarer;
    std::optional<int> tricks;
  } cases[] = {
      {"9", South, 9},          {"^9", South, 9},          {"0", West, 0},          {"13", East, 13},
      {"NS 9 EW 4", South, 9},  {"NS 9 EW 4", East, 4},    {"EW 4 NS 9", North, 9}, {"NS 11", North, 11},
      {"EW 3", South, 10},      {"NS 11", West, 2},        {"14", South, std::nullopt},
      {"?", South, std::nullopt}, {"", South, std::nullopt}, {"NS", South, std::nullopt},
      {"NS 14", South, std::nullopt}, {"C-2", South, std::nullopt}, {"NS 9 EW", South, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DeclarerTricksOf(c.result, c.declarer), c.tricks) << c.result;
}

// A deal with a score and no Result: the tricks that score, when one count alone does.
TEST(ResultRange, TricksOfAScore) {
  const struct {
    const char* contract;
    THand declarer;
    TVul vul;
    int32_t scoreNS;
    std::optional<int> tricks;
  } cases[] = {
      {"4H", West, TVul::None, 50, 9},        // MI98S4 board 1: "NS +50" beside 4H by West
      {"2S", South, TVul::N_S, 140, 9},        {"5DX", North, TVul::N_S, 1150, 13},
      {"2DX", South, TVul::None, -1400, 2},   {"3NT", West, TVul::E_W, 620, std::nullopt},  // no count scores it
      {"3NT", West, TVul::E_W, -600, 9},       {"4S", South, TVul::None, 100, std::nullopt},  // no count scores it
      {"Pass", South, TVul::None, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contract);
    EXPECT_EQ(TricksOfScore(ContractOfText(c.contract), c.declarer, c.vul, c.scoreNS), c.tricks);
  }
}

}  // namespace
