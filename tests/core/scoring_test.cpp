/*
 * Checks bridge scoring against known results: contract scores at both vulnerabilities, the IMP
 * scale, and the text form of scores and percentages. Table rows name a contract as text, which
 * ExpectScores turns into a code with StrToBid and gives to DeclarerScore twice, first not
 * vulnerable and then vulnerable. The other tests pass numbers straight in, so they also reach
 * codes that stand for no contract and arguments out of range.
 */
#include "core/scoring.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/range_error.h"

namespace {

// Scores of the published duplicate scoring table: contract text, tricks, not vulnerable, vulnerable.
struct ScoreCase {
  const char* contract;
  // Tricks are all those declarer took, from 0 to 13, not the overtricks. Both scores are seen
  // from declarer's side, so a defeated contract is negative.
  int tricks, notVul, vul;
};

// 4S with 11 tricks is 4 x 30 + 300 for game + 30 = 450, or 650 with the vulnerable game bonus of
// 500. 2HX with 8 tricks is 2 x 60 = 120, which reaches 100 and so counts as game: 120 + 300 + 50
// = 470.
const ScoreCase kMade[] = {
    {"1C", 7, 70, 70},          {"1C", 8, 90, 90},          {"2C", 9, 110, 110},        {"1NT", 7, 90, 90},
    {"1NT", 9, 150, 150},       {"2S", 8, 110, 110},        {"3NT", 9, 400, 600},       {"3NT", 10, 430, 630},
    {"4H", 10, 420, 620},       {"4S", 10, 420, 620},       {"4S", 11, 450, 650},       {"5C", 11, 400, 600},
    {"5D", 12, 420, 620},       {"6C", 12, 920, 1370},      {"6H", 12, 980, 1430},      {"6NT", 12, 990, 1440},
    {"7C", 13, 1440, 2140},     {"7S", 13, 1510, 2210},     {"7NT", 13, 1520, 2220},
    // doubled: the insult, doubled overtricks, and a doubled part score that becomes game
    {"1CX", 7, 140, 140},       {"1CX", 8, 240, 340},       {"1NTX", 7, 180, 180},      {"1NTX", 8, 280, 380},
    {"2HX", 8, 470, 670},       {"2SX", 9, 570, 870},       {"3NTX", 9, 550, 750},      {"4SX", 10, 590, 790},
    {"4SX", 11, 690, 990},      {"5CX", 11, 550, 750},      {"6NTX", 12, 1230, 1680},   {"7NTX", 13, 1790, 2490},
    // redoubled
    {"1CXX", 7, 230, 230},      {"1CXX", 8, 430, 630},      {"1NTXX", 7, 560, 760},     {"2CXX", 8, 560, 760},
    {"4SXX", 10, 880, 1080},    {"6HXX", 12, 1620, 2070},   {"7NTXX", 13, 2280, 2980},
};

// 4SX with 6 tricks is down four: 100 + 200 + 200 + 300 = 800 not vulnerable, 200 + 3 x 300 = 1100
// vulnerable. Redoubling doubles the penalty, so 7NT without a trick goes from 3500 to 7000.
const ScoreCase kDefeated[] = {
    {"4S", 9, -50, -100},        {"4S", 7, -150, -300},       {"7NT", 0, -650, -1300},
    {"3NTX", 8, -100, -200},     {"3NTX", 7, -300, -500},     {"3NTX", 6, -500, -800},
    {"4SX", 6, -800, -1100},     {"4SX", 5, -1100, -1400},    {"4SX", 4, -1400, -1700},
    {"7NTX", 0, -3500, -3800},   {"4SXX", 9, -200, -400},     {"4SXX", 8, -600, -1000},
    {"4SXX", 7, -1000, -1600},   {"4SXX", 6, -1600, -2200},   {"7NTXX", 0, -7000, -7600},
};

void ExpectScores(const ScoreCase& c) {
  int code = StrToBid(c.contract);
  // A code below 3 is no contract. The fatal assertion returns from this helper only, so the
  // calling loop goes on with the next row.
  ASSERT_GE(code, 3) << c.contract;
  EXPECT_EQ(DeclarerScore(code, South, c.tricks, false), c.notVul) << c.contract << " " << c.tricks;
  EXPECT_EQ(DeclarerScore(code, South, c.tricks, true), c.vul) << c.contract << " " << c.tricks << " vul";
}

TEST(ScoringTest, MadeContracts) {
  for (const ScoreCase& c : kMade) ExpectScores(c);
}

TEST(ScoringTest, DefeatedContracts) {
  for (const ScoreCase& c : kDefeated) ExpectScores(c);
}

TEST(ScoringTest, WhatIsNoContractScoresNothing) {
  // passed out, the unreadable codes, calls and anything beyond the contract codes
  for (int code : {2, 38, 74, 0, 1, 111, 110, -1, 200})
    for (int tricks : {0, 7, 13}) {
      // Such codes give 0 rather than RangeError, even when negative or past the end; the
      // exception is for a bad trick count or seat.
      EXPECT_EQ(DeclarerScore(code, North, tricks, true), 0) << code;
      EXPECT_EQ(ContractScore(code, East, tricks, false), 0) << code;
    }
}

TEST(ScoringTest, BadArguments) {
  EXPECT_THROW(DeclarerScore(21, South, 14, false), RangeError);
  EXPECT_THROW(DeclarerScore(21, South, -1, false), RangeError);
  EXPECT_THROW(DeclarerScore(21, 5, 10, false), RangeError);
  EXPECT_THROW(ContractScore(21, -1, 10, false), RangeError);
}

TEST(ScoringTest, ContractScoreIsForNorthSouth) {
  EXPECT_EQ(ContractScore(21, South, 10, false), 420);
  EXPECT_EQ(ContractScore(21, North, 10, true), 620);
  EXPECT_EQ(ContractScore(21, East, 10, false), -420);
  EXPECT_EQ(ContractScore(21, West, 10, true), -620);
  // Without a declarer the score keeps its sign, as for North and South.
  EXPECT_EQ(ContractScore(21, nobidder, 10, false), 420);
  // Declarer's -800 changes sign because West declares.
  EXPECT_EQ(ContractScore(57, West, 6, false), 800);  // East-West doubled and down four
}

TEST(ScoringTest, ImpScale) {
  // the published scale: the smallest difference worth 1, 2, ... 24 IMPs
  const int firstOfStep[24] = {20,  50,   90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                               750, 900,  1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
  for (int imps = 1; imps <= 24; ++imps) {
    int first = firstOfStep[imps - 1];
    // Each step is tried on both sides of its edge and with both signs: 429 gives 9, 430 gives 10,
    // -429 gives -9 and -430 gives -10.
    EXPECT_EQ(ImpsOf(first - 1), imps - 1) << first - 1;
    EXPECT_EQ(ImpsOf(first), imps) << first;
    EXPECT_EQ(ImpsOf(1 - first), 1 - imps) << 1 - first;
    EXPECT_EQ(ImpsOf(-first), -imps) << -first;
  }
  EXPECT_EQ(ImpsOf(0), 0);
  EXPECT_EQ(ImpsOf(-430), -10);
  EXPECT_EQ(ImpsOf(12000), 24);
  // any difference beyond the last step is worth the top of the scale
  for (int difference : {4001, 15500, 99999, INT_MAX}) {
    EXPECT_EQ(ImpsOf(difference), 24) << difference;
    EXPECT_EQ(ImpsOf(-difference), -24) << difference;
  }
  // Kept out of the loop above because negating INT_MIN overflows int.
  EXPECT_EQ(ImpsOf(INT_MIN), -24);
  EXPECT_EQ(ImpTable[1], 20);
  EXPECT_EQ(ImpTable[24], 4000);
  // The entry after the last step is an upper bound, not a 25th step: a difference of 99999 still
  // scores 24.
  EXPECT_EQ(ImpTable[25], 99999);
}

TEST(ScoringTest, Formats) {
  EXPECT_EQ(FormatScore(0, true), "0.00");
  EXPECT_EQ(FormatScore(0, false), "0.00");
  EXPECT_EQ(FormatScore(12.5, false), "12.50");
  // A true second argument reverses the sign, giving the score as the other side sees it.
  EXPECT_EQ(FormatScore(12.5, true), "-12.50");
  EXPECT_EQ(FormatScore(-3.25, true), "3.25");
  EXPECT_EQ(FormatScore(1234.567, false), "1234.57");
  // A value that rounds to zero must not keep its minus sign.
  EXPECT_EQ(FormatScore(-0.001, false), "0.00");
  EXPECT_EQ(FormatScore(0.004, true), "0.00");
  EXPECT_EQ(FormatScore(-0.0, true), "0.00");
  EXPECT_EQ(FormatPercent(40, true), "60.00%");
  EXPECT_EQ(FormatPercent(40, false), "40.00%");
  EXPECT_EQ(FormatPercent(66.6666, false), "66.67%");
  EXPECT_EQ(FormatPercent(100, true), "0.00%");
  // 100 - 100.004 is -0.004, which again prints as zero without a sign.
  EXPECT_EQ(FormatPercent(100.004, true), "0.00%");
  // A half of the last decimal goes away from zero.
  EXPECT_EQ(FormatScore(0.125, false), "0.13");
  EXPECT_EQ(FormatScore(0.125, true), "-0.13");
  // As a double, 2.675 lies just under the half, so rounding the stored value exactly would give
  // 2.67.
  EXPECT_EQ(FormatScore(-2.675, true), "2.68");
  EXPECT_EQ(FormatPercent(33.335, false), "33.34%");
  EXPECT_EQ(FormatPercent(66.665, true), "33.34%");
}

}  // namespace
