/*
 * Checks where cards are drawn: the order of suits in a hand, the places of closed and open hands
 * round the table, the trick spots and the slide of a card to its spot. Most tests build a hand
 * with SeatWith, expand it to one suit per card with SuitsInOrder, and compare the returned places
 * with hand-computed pixels. Boxes are left, top, width and height, and deck figures are card
 * width, height, kind of deck and zoom. MirrorWest and PlayMode are program-wide and are set
 * before the calls that depend on them.
 */
#include "core/table_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_values.h"
#include "core/range_error.h"
#include "seat_fixture.h"

namespace {

// Gives one entry per card, not per suit, since FaceUpPlaces returns a place for each entry. It
// relies on the lengths counted by SeatWith; a void adds nothing.
std::vector<TSuit> SuitsInOrder(const TSeat& seat, const std::vector<TSuit>& order) {
  std::vector<TSuit> suits;
  for (TSuit s : order)
    for (int i = 0; i < seat.Suits[s].Length; ++i) suits.push_back(s);
  return suits;
}

std::vector<int> Lefts(const std::vector<TPlace>& places) {
  std::vector<int> lefts;
  for (const TPlace& p : places) lefts.push_back(p.Left);
  return lefts;
}

using TableLayout = ::testing::Test;

TEST_F(TableLayout, SuitOrderFollowsTheTrumpWhileAHandIsPlayed) {
  struct Case {
    int mode;
    tTrump trump;
    TSuit order[4];
  };
  // Only mode 2 moves the trump to the front, and the other suits are then arranged so that red
  // and black alternate. The remaining modes ignore the trump.
  const Case cases[] = {
      {2, club, {club, heart, spade, diamond}},    {2, diamond, {diamond, spade, heart, club}},
      {2, heart, {heart, spade, diamond, club}},   {2, spade, {spade, heart, club, diamond}},
      {2, NT, {spade, heart, club, diamond}},      {0, heart, {spade, heart, club, diamond}},
      {1, club, {spade, heart, club, diamond}},    {3, diamond, {spade, heart, club, diamond}},
  };
  for (bool mirror : {false, true})
    for (const Case& c : cases)
      for (int seat = North; seat <= West; ++seat) {
        MirrorWest = mirror;
        for (int p = 0; p < 4; ++p) {
          // Mirroring reverses the order for West alone: with hearts as trump in mode 2, West's
          // position 0 shows order[3], clubs.
          const int shown = seat == West && mirror ? 3 - p : p;
          EXPECT_EQ(SuitAtPosition(seat, p, c.mode, c.trump), c.order[shown])
              << "mode " << c.mode << " trump " << c.trump << " seat " << seat << " mirror " << mirror;
        }
      }
  EXPECT_THROW(SuitAtPosition(North, 4, 2, club), RangeError);
  EXPECT_THROW(SuitAtPosition(4, 0, 2, club), RangeError);
}

TEST_F(TableLayout, DisplayOrderRunsFromTheHighestCardOfEachSuitInTurn) {
  // The trump passed to DealDisplayOrder leads the order only in this mode.
  PlayMode = 2;
  TSeat north = SeatWith(North, "AK2.QJ3.T94.875", 0);
  // The played panel, played card and lengths are given stale values on purpose, to show that
  // DealDisplayOrder resets them and counts the suits again from the holdings.
  north.PlayedPanel = 4;
  north.PlayedCard = MakeCard(spade, 14);
  for (TSuitData& s : north.Suits) s.Length = 0;  // counted afresh
  const std::vector<CardCode> hearts = DealDisplayOrder(north, heart);
  const std::vector<std::string> expected = {"HQ", "HJ", "H3", "SA", "SK", "S2", "DT",
                                             "D9", "D4", "C8", "C7", "C5"};
  // Fatal, because the loop below indexes both vectors by this size.
  ASSERT_EQ(hearts.size(), expected.size());
  for (size_t i = 0; i < hearts.size(); ++i) EXPECT_EQ(CardToSuitFirstStr(hearts[i]), expected[i]) << i;
  EXPECT_EQ(north.PlayedPanel, 0);
  EXPECT_EQ(north.PlayedCard, 0);
  EXPECT_EQ(north.Suits[spade].Length, 3);
  EXPECT_EQ(north.Suits[club].Length, 3);

  // no trump: spades, hearts, clubs, diamonds
  EXPECT_EQ(CardToSuitFirstStr(DealDisplayOrder(north, NT)[6]), "C8");

  // With three voids, clubs as trump have no card to show, so the spades come first, from 14 down
  // to 2.
  TSeat spades = SeatWith(East, "AKQJT98765432...", 1);
  const std::vector<CardCode> all = DealDisplayOrder(spades, club);
  ASSERT_EQ(all.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(all[i], MakeCard(spade, 14 - i));
}

TEST_F(TableLayout, AClosedHandIsARowOfBacksStepByStep) {
  const TBox table{200, 150, 500, 300}, hand{720, 150, 250, 300};
  const TDeckFigures deck{71, 95, 2, 0};
  // across: 200 + (500 - (71 - 9 + 13 x 9)) div 2 = 360
  std::vector<TPlace> top = BackPlaces(0, 13, 13, {200, 10, 500, 130}, table, deck);
  ASSERT_EQ(top.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(top[i], (TPlace{360 + 9 * i, 10})) << i;
  // beside: the right hand from its panel's corner, the left one clear of the table
  std::vector<TPlace> right = BackPlaces(1, 13, 12, hand, table, deck);
  // The third argument sets how many places come back, here 12 for a hand of 13.
  ASSERT_EQ(right.size(), 12u);
  EXPECT_EQ(right[0], (TPlace{720, 150}));
  // The twelfth back lies 11 steps of 9 pixels from the first; cards beside the table also spread
  // sideways, not downward.
  EXPECT_EQ(right[11], (TPlace{720, 150 + 99}));
  EXPECT_EQ(BackPlaces(3, 13, 1, hand, table, deck)[0], (TPlace{200 - 71 - 9 - 2, 150}));
  // a zoom of 30 makes the step 11 (9 x 1.3 truncated)
  EXPECT_EQ(BackPlaces(2, 2, 2, hand, table, {93, 124, 1, 30})[1].Left - BackPlaces(2, 2, 2, hand, table, {93, 124, 1, 30})[0].Left, 11);
  // a row wider than the table: the division truncates toward zero, (100 - 179) div 2 = -39
  EXPECT_EQ(BackPlaces(2, 13, 13, hand, {200, 150, 100, 300}, deck)[0].Left, 161);
}

TEST_F(TableLayout, AnOpenHandAcrossTheTableIsOneRowOfSuitGroups) {
  const TSeat south = SeatWith(South, "AKQ.JT9.8765.432", 2);
  // The groups are 3 spades, 3 hearts, 3 clubs and 4 diamonds; the hand text lists diamonds before
  // clubs.
  const std::vector<TSuit> suits = SuitsInOrder(south, {spade, heart, club, diamond});
  const TDeckFigures deck{71, 95, 2, 0};
  // s = round(20.59) = 21; t = 71 + 12 x 21 + 3 x 21 = 386; x = 257 - round(23.52) = 233
  std::vector<TPlace> row = FaceUpPlaces(south, suits, {200, 460, 500, 200}, {200, 150, 500, 300}, deck);
  // The first card lies one step right of x, 233 + 21 = 254, and each new suit skips one more
  // step: 296 is followed by 296 + 42 = 338.
  EXPECT_EQ(Lefts(row), (std::vector<int>{254, 275, 296, 338, 359, 380, 422, 443, 464, 506, 527, 548, 569}));
  for (const TPlace& p : row) EXPECT_EQ(p.Top, 460);

  // wider than a table of 300: s = round(20.37) = 20, x = max(200, 500 - (386 - 1)) - round(22.4) = 178
  row = FaceUpPlaces(south, suits, {200, 460, 300, 200}, {200, 150, 300, 300}, deck);
  // The same pattern with a step of 20: 178 + 20 = 198, and 238 + 40 = 278 where hearts begin.
  EXPECT_EQ(Lefts(row), (std::vector<int>{198, 218, 238, 278, 298, 318, 358, 378, 398, 438, 458, 478, 498}));

  // symbols: no gaps between the groups; s = round(22.72) = 23, t = 71 + 12 x 23 = 347,
  // x = 200 + 153 div 2 - round(2.3) = 274
  row = FaceUpPlaces(south, suits, {200, 460, 500, 200}, {200, 150, 500, 300}, {71, 95, 3, 0});
  ASSERT_EQ(row.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(row[i].Left, 274 + 23 * i) << i;
  // letters show no cards
  EXPECT_TRUE(FaceUpPlaces(south, suits, {}, {200, 150, 500, 300}, {71, 95, 0, 0}).empty());
}

TEST_F(TableLayout, AnOpenHandBesideTheTableIsOneRowPerSuit) {
  // old cards: s = round(17.04) = 17, r = 71 + 6 x 17 + 22 = 195 is wider than the panel of 180:
  // s = 17 - round(15 / 6 = 2.5) = 15 (a half to even), r = 183; v = 205 div 3 + 2 = 70;
  // the left hand starts at 10 + 0 + round(0.9) = 11
  const TSeat west = SeatWith(West, "AKQJT98.76..5432", 3);
  const std::vector<TSuit> suits = SuitsInOrder(west, {spade, heart, club, diamond});
  std::vector<TPlace> rows = FaceUpPlaces(west, suits, {10, 150, 180, 300}, {200, 150, 500, 300}, {71, 95, 1, 0});
  // The step squeezed for the seven spades holds for the shorter suits as well, and each row
  // starts again at 11.
  EXPECT_EQ(Lefts(rows), (std::vector<int>{11, 26, 41, 56, 71, 86, 101, 11, 26, 11, 26, 41, 56}));
  // Rows are 70 apart. The void diamonds come last in the order and so leave no row.
  const int tops[] = {150, 150, 150, 150, 150, 150, 150, 220, 220, 290, 290, 290, 290};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(rows[i].Top, tops[i]) << i;

  // a long suit that is not the longest spreads over the panel: (250 - 71 - 4) div 6 = 29
  const TSeat east = SeatWith(East, "AKQJT987.AKQJT98..", 1);
  rows = FaceUpPlaces(east, SuitsInOrder(east, {spade, heart}), {700, 150, 250, 300}, {200, 150, 500, 300},
                      {71, 95, 3, 0});
  ASSERT_EQ(rows.size(), 15u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i], (TPlace{700 + 23 * i, 150})) << i;
  // Hearts use their own wider step of 29: the last card starts at 700 + 6 x 29 = 874 and ends at
  // 945, inside the panel's right edge of 950. The eight spades keep the normal step of 23.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[8 + i], (TPlace{700 + 29 * i, 220})) << i;
}

TEST_F(TableLayout, TrickSpotsAndTheSlideToThem) {
  const TBox table{200, 150, 500, 300};
  const TDeckFigures deck{71, 95, 2, 0};
  // hg = 287 div 4 = 71, vg = 110 div 3 = 36
  EXPECT_EQ(TrickSpot(0, table, deck), (TPlace{414, 188}));
  // The side spots are one gap in from the table's edges: 200 + 500 - 71 - 71 = 558 on the right,
  // 200 + 71 = 271 on the left. Both are centred in height, 150 + 205 div 2 = 252.
  EXPECT_EQ(TrickSpot(1, table, deck), (TPlace{558, 252}));
  EXPECT_EQ(TrickSpot(2, table, deck), (TPlace{414, 317}));
  EXPECT_EQ(TrickSpot(3, table, deck), (TPlace{271, 252}));
  EXPECT_THROW(TrickSpot(4, table, deck), RangeError);

  // steps of -1.5 and 0.5: each place rounded, halves to even
  const std::array<TPlace, SlideSteps> slide = SlidePlaces({100, 40}, {70, 50});
  const int lefts[] = {98, 97, 96, 94, 92, 91, 90, 88, 86, 85, 84, 82, 80, 79, 78, 76, 74, 73, 72, 70};
  const int tops[] = {40, 41, 42, 42, 42, 43, 44, 44, 44, 45, 46, 46, 46, 47, 48, 48, 48, 49, 50, 50};
  // Both tables above hold one number per step, so they must change together with SlideSteps.
  for (int k = 0; k < SlideSteps; ++k) EXPECT_EQ(slide[k], (TPlace{lefts[k], tops[k]})) << k + 1;
}

}  // namespace
