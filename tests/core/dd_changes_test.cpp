#include "core/dd_changes.h"

#include <gtest/gtest.h>

#include "core/dd_answers.h"
#include "dds_testdata.h"
#include "play_fixture.h"
#include "corpus_folder.h"

namespace {

class DDChangesTest : public PlayTable {
 protected:
  void SetUp() override {
    PlayTable::SetUp();
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    SeatRecordedList10Deal(ddsdata::ReadHands("list10.txt").at(1).deal);
  }
};

// The replay works on the play state of the table, which is left where the user had it: mid-trick here.
TEST_F(DDChangesTest, PositionsOfTheRecordedPlayLeaveThePlayAsItWas) {
  Play({"SQ", "D2", "S8", "SA", "HK", "HT"});
  const THand toPlay = SeatToPlay, leader = TrickLeader;
  const int played = CardsPlayed, declarerTricks = DeclarerTricks;
  const CardCode selected = SelectedCard;
  const TSuit led = SuitLed;
  const deal before = PositionToSolve(rec.Trump);
  const auto playedCards = rec.PlayedCards;

  const std::vector<TReplayPosition> positions = RecordedPlayPositions(rec);

  EXPECT_EQ(SeatToPlay, toPlay);
  EXPECT_EQ(TrickLeader, leader);
  EXPECT_EQ(CardsPlayed, played);
  EXPECT_EQ(DeclarerTricks, declarerTricks);
  EXPECT_EQ(SelectedCard, selected);
  EXPECT_EQ(SuitLed, led);
  EXPECT_EQ(PositionKey(PositionToSolve(rec.Trump)), PositionKey(before));
  for (int i = 0; i < 53; ++i) EXPECT_EQ(rec.PlayedCards[i].Card, playedCards[i].Card);

  // the opening position, then one after each of the first 48 cards, in playing order
  ASSERT_EQ(positions.size(), 49u);
  EXPECT_EQ(positions[0].Card, "");
  EXPECT_EQ(positions[1].Card, "SQ");
  EXPECT_EQ(positions[4].Card, "SA");
  EXPECT_EQ(positions[5].Card, "HK");  // North won the first trick and leads
  // after the fourth card: a new trick led by its winner, North (declarer), with one trick won
  EXPECT_EQ(positions[4].Position.first, unsigned(North));
  EXPECT_EQ(positions[4].DeclarerTricks, 1);
  EXPECT_FALSE(positions[4].DefendersOnPlay);
  EXPECT_TRUE(positions[0].DefendersOnPlay);
}

TEST_F(DDChangesTest, PlayEndingEarlyGivesOnlyItsPositions) {
  // two tricks, then the third trick's lead by North is missing
  rec.Play = "E,SQ,D2,S8,SA,HT,H3,H2,HK,S2";
  rec.FillPlayGrid();
  const std::vector<TReplayPosition> positions = RecordedPlayPositions(rec);
  ASSERT_EQ(positions.size(), 9u);
  EXPECT_EQ(positions.back().Card, "H2");
}

TEST(DDChangedCards, TotalsComparedWithTheLastKnownOne) {
  struct Case {
    std::vector<int> totals;  // the opening position first
    std::set<std::string> cards;
  };
  const std::vector<std::string> names = {"", "SA", "SK", "SQ", "SJ"};
  const Case cases[] = {
      {{9, 9, 9, 9, 9}, {"-"}},
      {{9, 10, 10, 9, 9}, {"SA", "SQ"}},
      // a failed solve compares nothing: neither the card before it nor the one after it is marked
      {{9, 9, -1, 9, 9}, {"-"}},
      {{9, 9, -1, 8, 8}, {"SQ"}},
      // without the opening total the first known one starts the comparison
      {{-1, 9, 10, 10, 10}, {"SK"}},
  };
  for (const Case& c : cases) {
    std::vector<TReplayPosition> positions(names.size());
    for (size_t i = 0; i < names.size(); ++i) positions[i].Card = names[i];
    EXPECT_EQ(ChangedCards(positions, c.totals), c.cards);
  }
}

TEST(DDChangedCards, TotalFromTheSideOnPlay) {
  TReplayPosition declarerSide{.DeclarerTricks = 3, .TricksDone = 5, .Card = {}};
  TReplayPosition defenders{.DefendersOnPlay = true, .DeclarerTricks = 3, .TricksDone = 5, .Card = {}};
  TDDSolve solve;
  solve.Result = RETURN_NO_FAULT;
  solve.Future.cards = 1;
  solve.Future.score[0] = 4;
  EXPECT_EQ(DeclarerTotal(declarerSide, solve), 7);
  EXPECT_EQ(DeclarerTotal(defenders, solve), 13 - (4 + 2));
  solve.Result = -2;
  EXPECT_EQ(DeclarerTotal(declarerSide, solve), -1);
}

}  // namespace
