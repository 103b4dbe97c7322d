/*
 * Checks the life of the four table seats and the counts each one gives. Creating, freeing and
 * resetting act on shared globals: the owning Seats array, the CurrentSeat pointer into it,
 * MirrorWest, EvalMethod and SlidingCards. The counting and clearing tests write straight into a
 * seat's suits, then check which figures follow the holdings, the small-card counts or the void
 * flags.
 */
#include "core/hand_seats.h"

#include <gtest/gtest.h>

#include "core/range_error.h"

namespace {

using HandSeatsTest = ::testing::Test;

TEST_F(HandSeatsTest, CreatesTheFourSeats) {
  FreeSeats();
  // Cleared first so that the check at the end proves CreateSeats turned it on, which building
  // West does.
  MirrorWest = false;
  CreateSeats();
  const char* names[] = {"North", "East", "South", "West"};
  for (int h = North; h <= West; ++h) {
    ASSERT_NE(Seats[h], nullptr);
    const TSeat& seat = *Seats[h];
    EXPECT_EQ(seat.Seat, h);
    EXPECT_EQ(seat.DisplayPos, h);
    EXPECT_EQ(seat.SeatName, names[h]);
    EXPECT_FALSE(seat.HandShown);
    EXPECT_EQ(seat.Trump, NT);
    EXPECT_EQ(seat.PlayedPanel, 0);
    EXPECT_EQ(seat.PlayedCard, 0);
    for (int s = club; s <= spade; ++s) {
      EXPECT_EQ(seat.Suits[s].Suit, s);
      EXPECT_EQ(seat.Suits[s].Holding, 0u);
      EXPECT_FALSE(seat.Suits[s].Void);
    }
  }
  EXPECT_TRUE(MirrorWest);
}

TEST_F(HandSeatsTest, OnlyWestSetsMirrorWest) {
  MirrorWest = false;
  TSeat north(North), east(East), south(South);
  EXPECT_FALSE(MirrorWest);
  TSeat west(West);
  EXPECT_TRUE(MirrorWest);
}

TEST_F(HandSeatsTest, FreeAndReset) {
  // CurrentSeat points at a seat that Seats owns, so freeing must null it too or it would dangle.
  CurrentSeat = Seats[East].get();
  FreeSeats();
  for (const auto& seat : Seats) EXPECT_EQ(seat, nullptr);
  EXPECT_EQ(CurrentSeat, nullptr);

  EvalMethod = 3;
  SlidingCards = 1;
  ResetSeats();
  EXPECT_EQ(EvalMethod, 0);
  EXPECT_EQ(SlidingCards, 0);
  for (const auto& seat : Seats) ASSERT_NE(seat, nullptr);
  EXPECT_EQ(CurrentSeat, nullptr);
}

TEST_F(HandSeatsTest, SeatOutOfRange) {
  for (int seat : {-1, 4, 99}) EXPECT_THROW(TSeat{THand(seat)}, RangeError) << seat;
  TSeat north(North);
  for (int rank : {0, 1, 15, 40}) EXPECT_THROW(north.CountRank(rank), RangeError) << rank;
}

TEST_F(HandSeatsTest, CountsOverTheSuits) {
  TSeat& seat = *Seats[North];
  seat.Suits[spade].Holding = (1u << 14) | (1u << 13);
  seat.Suits[heart].Holding = 1u << 14;
  // Clubs get three small cards without ranks and a void flag as well: they add 3 to TotalCards (2
  // + 1 + 3 = 6) and one to VoidSuits, but nothing to SuitsHeld.
  seat.Suits[club].SmallCount = 3;
  seat.Suits[club].Void = true;
  seat.Suits[diamond].Void = true;
  EXPECT_EQ(seat.SuitsHeld(), 0);  // lengths not yet refreshed
  seat.CalcShape();
  EXPECT_EQ(seat.SuitsHeld(), 2);
  EXPECT_EQ(seat.TotalCards(), 6);
  EXPECT_EQ(seat.VoidSuits(), 2);
  EXPECT_EQ(seat.CountRank(14), 2);
  EXPECT_EQ(seat.CountRank(13), 1);
  EXPECT_EQ(seat.CountRank(2), 0);
}

TEST_F(HandSeatsTest, ClearHandKeepsSavedVoid) {
  TSeat& seat = *Seats[South];
  for (TSuitData& suit : seat.Suits) {
    suit.Holding = suit.SavedHolding = 1u << 12;
    suit.Length = 1;
    suit.SmallCount = suit.SavedSmallCount = 2;
    suit.Void = suit.SavedVoid = true;
  }
  seat.EvaluateHand();
  // Four queens at 2 points each; the small cards add none.
  ASSERT_EQ(seat.HCP, 8);
  seat.ClearHand();
  EXPECT_EQ(seat.HCP, 0);
  for (const TSuitData& suit : seat.Suits) {
    EXPECT_EQ(suit.Holding, 0u);
    EXPECT_EQ(suit.SavedHolding, 0u);
    EXPECT_EQ(suit.Length, 0);
    EXPECT_EQ(suit.SmallCount, 0);
    EXPECT_EQ(suit.SavedSmallCount, 0);
    EXPECT_FALSE(suit.Void);
    EXPECT_TRUE(suit.SavedVoid);
  }
}

}  // namespace
