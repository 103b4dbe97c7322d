#include <gtest/gtest.h>

#include "core/dd_records.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/play_state.h"

namespace {

// Board 1 of a world championship final, 5C by East.
const std::string DealText = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";

RankMask Ranks(const std::string& ranks) {
  RankMask mask = 0;
  for (char c : ranks) mask |= RankBitOfText(std::string(1, c));
  return mask;
}

class DealRecordPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rec.SetDeal(DealText));
    rec.DeclarerSeat = East;
    rec.RecordedContract = MakeContract(5, club, 0);
  }
  // The record's play, then whether it checks with the cards as dealt.
  bool Check(const std::string& play, std::string& bad) {
    rec.Play = play;
    rec.FillPlayGrid();
    return rec.CheckPlay(bad, true);
  }
  TFillRecord rec;
};

TEST_F(DealRecordPlayTest, DealTextFillsHandsMasksAndSeats) {
  EXPECT_EQ(rec.Deal, DealText);
  EXPECT_EQ(rec.HandTexts[West], ".AQJ85.986.JT973");
  EXPECT_EQ(rec.HandTexts[North], "A8643.97642.Q.Q8");
  EXPECT_EQ(rec.HandTexts[South], "QJ752.T.AJT432.4");
  EXPECT_EQ(rec.CardMasks[East][club], Ranks("AK652"));
  EXPECT_EQ(rec.CardMasks[West][spade], 0u);
  EXPECT_EQ(rec.CardCounts[South][diamond], 6);
  EXPECT_EQ(Seats[North]->Suits[spade].Holding, Ranks("A8643"));
  EXPECT_TRUE(rec.DealIsValid());

  // surrounding blanks and control characters go; the dealer comes from the text when not known
  TFillRecord other;
  other.Dealer = "?";
  EXPECT_TRUE(other.SetDeal(" \t" + DealText + "\r\n"));
  EXPECT_EQ(other.Deal, DealText);
  EXPECT_EQ(other.DealerSeat, West);
  other.Dealer = "S";
  other.DealerSeat = South;
  EXPECT_TRUE(other.SetDeal(DealText));
  EXPECT_EQ(other.DealerSeat, South);
}

TEST_F(DealRecordPlayTest, DealTextOfTheWrongForm) {
  const std::string refused[] = {
      "", "?", DealText.substr(0, 68), "W: " + DealText.substr(2), "w" + DealText.substr(1),
      "W;" + DealText.substr(2)};
  for (const std::string& text : refused) {
    EXPECT_FALSE(rec.SetDeal(text)) << text;
    EXPECT_EQ(rec.CardMasks, DealHoldings{}) << text;
    EXPECT_EQ(rec.CardCounts[North][spade], 0) << text;
  }
  // a hand after two blanks moves on two seats; the form does not show it, the validity does
  const std::string twoBlanks = "N:A8643.97642.Q.Q8  KT9.K3.K75.AK652 QJ752.T.AJT432.4 .AQJ85.986.JT973";
  EXPECT_TRUE(rec.SetDeal(twoBlanks));
  EXPECT_EQ(rec.HandTexts[South], "KT9.K3.K75.AK652");
  EXPECT_EQ(rec.HandTexts[East], " KT9.K3.K75.AK65");
  EXPECT_EQ(rec.CardMasks[East][club], 0u);
  EXPECT_EQ(rec.CardMasks[North][spade], Ranks("A8643"));
  EXPECT_FALSE(rec.DealIsValid());
}

TEST_F(DealRecordPlayTest, CardsAsDealt) {
  EXPECT_FALSE(rec.CardNotHeld(South, "SQ"));
  EXPECT_FALSE(rec.CardNotHeld(South, "sQ"));
  EXPECT_TRUE(rec.CardNotHeld(South, "SK"));
  EXPECT_TRUE(rec.CardNotHeld(South, "S1"));
  EXPECT_TRUE(rec.CardNotHeld(South, "XQ")) << "a text that is no card is held by nobody";
  EXPECT_FALSE(rec.CardNotHeld(South, "S"));

  EXPECT_EQ(rec.NthHighestRank(East, club, 1), 14);
  EXPECT_EQ(rec.NthHighestRank(East, club, 2), 13);
  EXPECT_EQ(rec.NthHighestRank(East, club, 5), 2);
  EXPECT_EQ(rec.NthHighestRank(East, club, 6), 2);
  EXPECT_EQ(rec.NthHighestRank(East, club, 0), 14);
  EXPECT_EQ(rec.NthHighestRank(South, spade, 3), 7);
  EXPECT_EQ(rec.NthHighestRank(West, spade, 1), 2);
}

TEST_F(DealRecordPlayTest, PlayLaidOutTrickByTrick) {
  // every trick in the seat order that starts with the opening leader, whoever led it
  rec.Play = "W,HA,H2,H3,H4=1=,D5,D6,D7,D8,*";
  rec.FillPlayGrid();
  EXPECT_EQ(rec.PlayGrid[0][West], "HA");
  EXPECT_EQ(rec.PlayGrid[0][North], "H2");
  EXPECT_EQ(rec.PlayGrid[0][East], "H3");
  EXPECT_EQ(rec.PlayGrid[0][South], "H4");
  EXPECT_EQ(rec.PlayGrid[1][West], "D5");
  EXPECT_EQ(rec.PlayGrid[1][South], "D8");
  EXPECT_EQ(rec.PlayGrid[2][West], "*");
  EXPECT_EQ(rec.PlayGrid[2][North], "-");
  EXPECT_EQ(rec.PlayList.size(), 10u);

  // only the first 52 cards enter the grid
  std::string play = "N";
  for (int i = 0; i < 56; ++i) play += ",C" + std::to_string(2 + i % 8);
  rec.Play = play;
  rec.FillPlayGrid();
  EXPECT_EQ(rec.PlayGrid[12][West], "C5");
  EXPECT_EQ(rec.PlayList.size(), 57u);

  rec.Play = "?";
  rec.FillPlayGrid();
  EXPECT_EQ(rec.PlayGrid[0][West], "-");
  EXPECT_TRUE(rec.PlayList.empty());
}

TEST_F(DealRecordPlayTest, CheckedPlayRecordsLeadersAndWinners) {
  std::string bad;
  // West ruffs the spade lead, East wins the club trick that West leads
  EXPECT_TRUE(Check("S,SQ,C3,S3,S9,C4,C7,C8,CK,*", bad));
  EXPECT_EQ(rec.TrickLeaders[0], South);
  EXPECT_EQ(rec.TrickWinners[0], West);
  EXPECT_EQ(rec.TrickLeaders[1], West);
  EXPECT_EQ(rec.TrickWinners[1], East);
  EXPECT_EQ(SuitLed, club);
  EXPECT_EQ(WinningCard, MakeCard(club, 13));
}

TEST_F(DealRecordPlayTest, PlayWithACardNotHeld) {
  struct Case {
    const char* what;
    const char* play;
    const char* bad;
  };
  const Case cases[] = {
      // the source file writes its third trick in playing order, not in the fixed seat order:
      // East leads it, and East's place holds North's CQ
      {"the file's third trick", "S,SQ,C3,S3,S9,C4,C7,C8,CK,CA,D2,C9,CQ,HT,H5,H2,HK,*", "CQ"},
      // SQ again: still among South's cards as dealt, but played already
      {"a card played twice", "S,SQ,C3,S3,S9,SQ,C7,C8,CK", "SQ"},
      {"a text that is no card", "S,SQ,C3,S3,Z9", "Z9"},
      {"an empty item", "S,SQ,,S3,S9", ""},
  };
  for (const Case& c : cases) {
    std::string bad;
    EXPECT_FALSE(Check(c.play, bad)) << c.what;
    EXPECT_EQ(bad, c.bad) << c.what;
  }
}

TEST_F(DealRecordPlayTest, PlayCheckedWithTheLiveHands) {
  rec.Play = "S,SQ,C3,S3,S9";
  rec.FillPlayGrid();
  std::string bad;
  EXPECT_TRUE(rec.CheckPlay(bad, false));
  Seats[North]->Suits[spade].Holding &= ~Ranks("3");
  EXPECT_FALSE(rec.CheckPlay(bad, false));
  EXPECT_EQ(bad, "S3");
  EXPECT_TRUE(rec.CheckPlay(bad, true)) << "the cards as dealt still hold it";
}

TEST_F(DealRecordPlayTest, PlaySoFarAgainstTheRecord) {
  rec.Play = "S,SQ,C3,S3,S9,C4,C7,C8,CK";
  rec.FillPlayGrid();
  EXPECT_TRUE(rec.PlayFollowsRecord()) << "no card played";
  rec.PlayedCards[0] = {MakeCard(spade, 12), South};
  rec.PlayedCards[1] = {MakeCard(club, 3), West};
  rec.PlayedCards[2] = {MakeCard(spade, 3), North};
  rec.PlayedCards[3] = {MakeCard(spade, 9), East};
  rec.PlayedCards[4] = {MakeCard(club, 7), West};  // West leads the second trick
  CardsPlayed = 5;
  EXPECT_TRUE(rec.PlayFollowsRecord());
  rec.PlayedCards[4] = {MakeCard(club, 9), West};
  EXPECT_FALSE(rec.PlayFollowsRecord());
}

TEST_F(DealRecordPlayTest, StoredPlayKeepsTheCardsUpToTheFirstGap) {
  rec.DeclarerSeat = North;  // East leads
  const TPlayedCard firstTrick[] = {
      {MakeCard(heart, 14), East}, {MakeCard(heart, 2), South}, {MakeCard(heart, 3), West},
      {MakeCard(heart, 4), North}};
  for (int i = 0; i < 4; ++i) rec.PlayedCards[i] = firstTrick[i];
  rec.PlayedCards[4] = {MakeCard(diamond, 14), East};  // the leader won the first trick
  rec.PlayedCards[5] = {MakeCard(diamond, 2), South};
  CardsPlayed = 6;
  rec.StorePlayedCards();
  EXPECT_EQ(rec.Play, "E,HA,H2,H3,H4,DA,D2,*");
  EXPECT_EQ(rec.PlayList.size(), 8u);

  // West won the first trick: its second-trick cards stand behind the gap at East's place
  rec.PlayedCards[4] = {MakeCard(diamond, 14), West};
  rec.PlayedCards[5] = {MakeCard(diamond, 2), North};
  rec.StorePlayedCards();
  EXPECT_EQ(rec.Play, "E,HA,H2,H3,H4,*");

  CardsPlayed = 0;
  rec.StorePlayedCards();
  EXPECT_EQ(rec.Play, "E,*");
}

TEST_F(DealRecordPlayTest, SolverDealAfterTheOpeningLead) {
  rec.PlayList = {"S", "SQ"};
  SeatToPlay = South;
  ASSERT_TRUE(rec.BuildLeadDeal(club));
  EXPECT_EQ(DDLibDeal.trump, 3);
  EXPECT_EQ(DDLibDeal.first, South);
  EXPECT_EQ(DDLibDeal.currentTrickSuit[0], 0);
  EXPECT_EQ(DDLibDeal.currentTrickRank[0], 12);
  EXPECT_EQ(DDLibDeal.currentTrickRank[1], 0);
  EXPECT_EQ(DDLibDeal.remainCards[South][0], Ranks("J752"));
  EXPECT_EQ(DDLibDeal.remainCards[East][3], Ranks("AK652"));
  EXPECT_EQ(DDLibDeal.remainCards[North][1], Ranks("97642"));

  // a lead the leader was not dealt becomes its lowest card of the suit
  rec.PlayList = {"S", "SK"};
  ASSERT_TRUE(rec.BuildLeadDeal(NT));
  EXPECT_EQ(DDLibDeal.trump, 4);
  EXPECT_EQ(DDLibDeal.currentTrickRank[0], 2);
  EXPECT_EQ(DDLibDeal.remainCards[South][0], Ranks("QJ75"));

  // a lead in a suit the leader has none of removes nothing; the solver refuses the position
  rec.PlayList = {"W", "SA"};
  SeatToPlay = West;
  ASSERT_TRUE(rec.BuildLeadDeal(heart));
  EXPECT_EQ(DDLibDeal.currentTrickRank[0], 0);
  EXPECT_EQ(DDLibDeal.remainCards[North][0], Ranks("A8643"));

  for (const std::vector<std::string>& noLead :
       {std::vector<std::string>{}, {"S"}, {"S", "-"}, {"S", "NA"}, {"S", "*"}}) {
    rec.PlayList = noLead;
    EXPECT_FALSE(rec.BuildLeadDeal(club));
  }
}

TEST(SolverStrainTest, StrainsInTheLibrarysOrder) {
  EXPECT_EQ(StrainToDDLib(spade), 0);
  EXPECT_EQ(StrainToDDLib(heart), 1);
  EXPECT_EQ(StrainToDDLib(club), 3);
  EXPECT_EQ(StrainToDDLib(NT), 4);
}

}  // namespace
