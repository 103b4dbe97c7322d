#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/range_error.h"

namespace {

constexpr RankMask Bit(int rank) { return RankMask(1) << rank; }

// A South seat holding one hand written as in a PBN deal, spades first: "AKQ2.432.432.432".
TSeat SeatWith(const std::string& hand) {
  THand first;
  DealHoldings deal;
  EXPECT_TRUE(PbnToDeal("N:- - " + hand + " -", first, deal)) << hand;
  TSeat seat(South);
  for (int suit = club; suit <= spade; ++suit) seat.Suits[suit].Holding = deal[South][suit];
  return seat;
}

using HandEvaluationTest = ::testing::Test;

struct Evaluated {
  const char* hand;
  int hcp, aces, kings, controls;
  double lengthPoints;
  int shape;
  double ltc;
  int zar;
  double kr;
};

// Each figure worked out by hand. LTC per suit, S H D C; Zar = HCP + controls + 2 x longest + second
// - shortest; K-R per suit as quality x length / 10 plus the honour and shortness extras, then
// minus 0.5 for 4-3-3-3 and 1 otherwise.
const Evaluated kEvaluated[] = {
    // S AKQ2: LTC 3-1-1-1 = 0, three xxx 3 each = 9. Zar 9+3+8+3-3 = 20.
    // K-R S: q 4+3+2 = 9, 3.6 + A 3 + K 2 + Q(with A/K) 1 = 9.6; xxx 0. 9.6 - 0.5.
    {"AKQ2.432.432.432", 9, 1, 1, 3, 0, 4333, 9, 20, 9.1},
    // S AKQJT98: LTC 0, singleton 1, doubleton 2, xxx 3 = 6. Zar 10+3+14+3-1 = 29.
    // K-R S: q 10 + T 0.5 = 10.5, Q and J held so no length extra: 7.35 + 3 + 2 + 1; J has three
    // higher, T four: nothing = 13.35. H singleton 2, D doubleton 1. 16.35 - 1.
    {"AKQJT98.5.43.432", 10, 1, 1, 3, 3, 7321, 6, 29, 15.35},
    // Singleton K and Q: LTC 1 each (no king credit when single), D AJ9832 3-1 = 2, C 3 = 7.
    // Zar 10+3+12+5-1 = 29.
    // K-R S K: 0.3 + 0.5 + 2 = 2.8. H Q: 0.2 + 0 + 2 = 2.2.
    // D AJ9832: q 4+1, nine with eight +0.5 = 5.5, 3.3 + A 3 + J(one higher) 0.25 = 6.55.
    // C T9765: q 0.5, nine with ten +0.5 = 1, 0.5; T neither two higher nor nine and one: 0.
    // 12.05 - 1.
    {"K.Q.AJ9832.T9765", 10, 1, 1, 3, 3, 6511, 7, 29, 11.05},
    // S AKT987654: LTC 3-1-1 = 1, H A 0, D K32 2, C void 0 = 3. Zar 14+6+18+3-0 = 41.
    // K-R S: q 4+3+0.5, +1 (7+, Q or J missing) +1 (8+, no Q) +1 (9+, no Q nor J) = 10.5,
    // 9.45 + 3 + 2 + T(three of TJQKA) 0.25 = 14.7. H A: 0.4 + 3 + 2 = 5.4. D K32: 0.9 + 2 = 2.9.
    // C void 3. 26 - 1.
    {"AKT987654.A.K32.", 14, 2, 2, 6, 5, 9310, 3, 41, 25},
    // S KQJ9: LTC 3-1-1 = 1, H AQ 2-1 = 1 (queen credit needs three cards), D J72 3, C KT94 3-1 = 2.
    // Zar 16+4+8+4-2 = 30.
    // K-R S: q 6, nine without 8/T with exactly three of TJQKA +0.5 = 6.5, 2.6 + K 2 + Q 1 +
    // J(two higher) 0.5 = 6.1. H AQ: q 6, 1.2 + 3 + Q(doubleton, with A) 0.5 + doubleton 1 = 5.7.
    // D J72: 0.3, J without higher 0. C KT94: q 3.5, nine with ten +0.5 = 4, 1.6 + 2 +
    // T(nine and two of TJQKA) 0.25 = 3.85. 15.95 - 1.
    {"KQJ9.AQ.J72.KT94", 16, 1, 2, 4, 0, 4432, 7, 30, 14.95},
    // S QT5: LTC 3-1 (Q and T) = 2, H A92 2, D KJT4 2, C J83 3 = 9. Zar 11+3+8+3-3 = 22.
    // K-R S: q 2.5 (T lacks J and two of QKA), 0.75 + Q(no A/K) 0.75 = 1.5. H A92: q 4 (nine lacks
    // 8, T and two of TJQKA), 1.2 + 3 = 4.2. D KJT4: q 4.5, T with J +0.5 = 5, 2 + 2 + J(one higher)
    // 0.25 + T(three of TJQKA) 0.25 = 4.5. C J83: 0.3. 10.5 - 0.5.
    {"QT5.A92.KJT4.J83", 11, 1, 1, 3, 0, 4333, 9, 22, 10},
    // S KJT9: LTC 3-1 = 2, H AKT 1, D 8765 3, C 32 2 = 8. Zar 11+4+8+4-2 = 25.
    // K-R S: q 4.5, T with J +0.5, nine with ten +0.5 (the ten rules out the third nine extra) = 5.5,
    // 2.2 + K 2 + J(one higher) 0.25 + T(three of TJQKA) 0.25 = 4.7. H AKT: q 7.5, T with two of
    // QKA +0.5 = 8, 2.4 + 3 + 2 + T 0.25 = 7.65. D 0. C doubleton 1. 13.35 - 1.
    {"KJT9.AKT.8765.32", 11, 1, 2, 4, 0, 4432, 8, 25, 12.35},
    // S AKJ98765432: LTC 3-1-1 = 1, singletons 1 each, void 0 = 3. Zar 10+3+22+1-0 = 36.
    // K-R S: q 8, +1 (7+, no Q) +1 (8+, no Q), the jack rules out the 9+ extra = 10, 11 + 3 + 2 +
    // J(two higher) 0.5 = 16.5. H Q: 0.2 + 2 = 2.2. D T: 0.05 + 2 = 2.05. C void 3. 23.75 - 1.
    {"AKJ98765432.Q.T.", 10, 1, 1, 3, 7, 11110, 3, 36, 22.75},
    // Four cards only: S AQ96 LTC 3-1-1 = 1. Zar 6+2+8+0-0 = 16.
    // K-R S: q 6, nine with exactly two of TJQKA +0.5 = 6.5, 2.6 + 3 + 1 = 6.6; three voids 9. 15.6 - 1.
    {"AQ96...", 6, 1, 0, 2, 0, 4000, 1, 16, 14.6},
    // Thirteen spades: LTC 0. Zar 10+3+26+0-0 = 39.
    // K-R S: q 10.5, 13.65 + 3 + 2 + 1 = 19.65; three voids 9. 28.65 - 1.
    {"AKQJT98765432...", 10, 1, 1, 3, 9, 13000, 0, 39, 27.65},
    // No cards: four voids 12 - 1 in the K-R count, 0 for everything else.
    {"...", 0, 0, 0, 0, 0, 0, 0, 0, 11},
};

TEST_F(HandEvaluationTest, EvaluatesHands) {
  for (const Evaluated& e : kEvaluated) {
    SCOPED_TRACE(e.hand);
    TSeat seat = SeatWith(e.hand);
    seat.EvaluateHand();
    EXPECT_EQ(seat.HCP, e.hcp);
    EXPECT_EQ(seat.Aces, e.aces);
    EXPECT_EQ(seat.Kings, e.kings);
    EXPECT_EQ(seat.Controls, e.controls);
    EXPECT_EQ(seat.LengthPoints, e.lengthPoints);
    EXPECT_EQ(seat.Shape, e.shape);
    EXPECT_EQ(seat.LTC, e.ltc);
    EXPECT_EQ(seat.Zar, e.zar);
    EXPECT_NEAR(seat.KRPoints, e.kr, 1e-9);
    EXPECT_EQ(seat.TotalPoints, e.hcp + e.lengthPoints);
  }
}

// Losers of one suit, the other three void.
TEST_F(HandEvaluationTest, LosersOfOneSuit) {
  const struct {
    const char* spades;
    double losers;
  } cases[] = {
      {"", 0},    {"A", 0},     {"K", 1},   {"AK", 0},  {"KQ", 1},  {"A3", 1},  {"Q2", 2},     {"AKQ", 0},
      {"Q32", 2.5}, {"QJ2", 2}, {"QT2", 2}, {"KQ2", 1}, {"K32", 2}, {"A432", 2}, {"Q5432", 2.5}, {"98765", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spades);
    TSeat seat = SeatWith(std::string(c.spades) + "...");
    EXPECT_EQ(seat.LosingTrickCount(), c.losers);
  }
}

TEST_F(HandEvaluationTest, ShapeWritesLengthsLongestFirst) {
  const struct {
    const char* hand;
    int shape, zar;
  } cases[] = {
      // Zar with no honours: 2 x longest + second - shortest.
      {"AKQJT98765.32.2.", 10210, 10 + 3 + 20 + 2 - 0},
      {"32.AKQJT987654..", 11200, 10 + 3 + 22 + 2 - 0},
      {"5432.2.65432.432", 5431, 10 + 4 - 1},
      {"2.5432.5432.5432", 4441, 8 + 4 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hand);
    TSeat seat = SeatWith(c.hand);
    seat.EvaluateHand();
    EXPECT_EQ(seat.Shape, c.shape);
    EXPECT_EQ(seat.Zar, c.zar);
  }
}

TEST_F(HandEvaluationTest, ShownPointsFollowEvalMethod) {
  // HCP 16, total 16, K-R 14.95, LTC 7 (worked out above).
  const struct {
    int method;
    double shown;
  } cases[] = {{0, 16}, {1, 16}, {2, 14.95}, {3, 16}, {4, 7}, {5, 16}, {-1, 16}};
  TSeat seat = SeatWith("KQJ9.AQ.J72.KT94");
  for (const auto& c : cases) {
    EvalMethod = c.method;
    seat.EvaluateHand();
    EXPECT_NEAR(seat.ShownPoints, c.shown, 1e-9) << "method " << c.method;
  }
  // Length points count toward the total only.
  EvalMethod = 0;
  seat = SeatWith("AKQJT98.5.43.432");
  seat.EvaluateHand();
  EXPECT_EQ(seat.ShownPoints, 13);
}

// Bits outside 2..14 and stale lengths never change a figure.
TEST_F(HandEvaluationTest, IgnoresBitsThatAreNoCard) {
  TSeat clean = SeatWith("AKQ2.432.432.432");
  clean.EvaluateHand();
  TSeat noisy = SeatWith("AKQ2.432.432.432");
  for (TSuitData& suit : noisy.Suits) {
    suit.Holding |= VoidBit | SmallCardBit | Bit(15) | Bit(31);
    suit.Length = 9;
  }
  noisy.EvaluateHand();
  EXPECT_EQ(noisy.HCP, clean.HCP);
  EXPECT_EQ(noisy.Shape, clean.Shape);
  EXPECT_EQ(noisy.Controls, clean.Controls);
  EXPECT_EQ(noisy.LTC, clean.LTC);
  EXPECT_EQ(noisy.Zar, clean.Zar);
  EXPECT_EQ(noisy.KRPoints, clean.KRPoints);
  EXPECT_EQ(noisy.LengthPoints, 0);
  EXPECT_EQ(noisy.Suits[spade].Length, 4);
}

TEST(SuitDataTest, CountsOfOneSuit) {
  const struct {
    RankMask holding;
    int cards, hcp, tenOrHigher, small, aboveTen, lowest;
  } cases[] = {
      {Bit(14) | Bit(13) | Bit(10) | Bit(9) | Bit(2), 5, 7, 3, 2, 2, 2},
      {Bit(12) | Bit(11), 2, 3, 2, 0, 2, 11},
      {Bit(8), 1, 0, 0, 1, 0, 8},
      {FullSuitMask, 13, 10, 5, 8, 4, 2},
      {Bit(13) | VoidBit | SmallCardBit | Bit(15) | Bit(31), 1, 3, 1, 0, 1, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SuitHoldingToStr(c.holding));
    TSuitData suit(heart);
    suit.Holding = c.holding;
    EXPECT_EQ(suit.CardCount(), c.cards);
    EXPECT_EQ(suit.HighCardPoints(), c.hcp);
    EXPECT_EQ(suit.TenOrHigherCount(), c.tenOrHigher);
    EXPECT_EQ(suit.SmallCardCount(), c.small);
    EXPECT_EQ(suit.CountRanksAbove(10), c.aboveTen);
    EXPECT_EQ(suit.CountRanksAbove(1), c.cards);
    EXPECT_EQ(suit.CountRanksAbove(14), 0);
    EXPECT_EQ(suit.LowestRank(), c.lowest);
    EXPECT_EQ(suit.LowestCardBit(), Bit(c.lowest));
    EXPECT_TRUE(suit.HasCard(c.lowest));
  }
}

TEST(SuitDataTest, SmallCardsAndLengthPoints) {
  TSuitData suit(club);
  suit.Holding = Bit(14) | Bit(5);
  suit.SmallCount = 3;
  EXPECT_EQ(suit.SmallCardCount(), 4);
  // From Length, whatever the holding.
  for (auto [length, points] : {std::pair{0, 0}, {4, 0}, {5, 1}, {13, 9}}) {
    suit.Length = length;
    EXPECT_EQ(suit.LengthPoints(), points) << "length " << length;
  }
}

TEST(SuitDataTest, EmptySuit) {
  TSuitData suit(spade);
  EXPECT_EQ(suit.Suit, spade);
  EXPECT_EQ(suit.CardCount(), 0);
  EXPECT_EQ(suit.LowestCardBit(), 0u);
  EXPECT_THROW(suit.LowestRank(), RangeError);
  suit.Holding = VoidBit | SmallCardBit | Bit(15);
  EXPECT_EQ(suit.LowestCardBit(), 0u);
  EXPECT_THROW(suit.LowestRank(), RangeError);
}

TEST(SuitDataTest, OutOfRange) {
  TSuitData suit(diamond);
  suit.Holding = FullSuitMask;
  for (int rank : {-1, 0, 1, 15, 31, 32, 100}) EXPECT_THROW(suit.HasCard(rank), RangeError) << rank;
  EXPECT_NO_THROW(suit.HasCard(2));
  EXPECT_NO_THROW(suit.HasCard(14));
  EXPECT_EQ(suit.CountRanksAbove(-5), 13);
  EXPECT_EQ(suit.CountRanksAbove(99), 0);
  EXPECT_THROW(TSuitData(TSuit(4)), RangeError);
  EXPECT_THROW(TSuitData(TSuit(-1)), RangeError);
}

}  // namespace
