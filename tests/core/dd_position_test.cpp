/*
 * Checks how the play on the table becomes a solver position and how the answer comes back as a
 * trick total, a best card and a score for each card. BuildDDLibDeal fills the shared DDLibDeal,
 * SolveCurrentPosition solves it and stores the outcome, and SolvedCardScore reads single scores.
 * When a solve fails, the lowest legal card is selected instead. The library numbers suits from
 * spades down, the table from clubs up, so 3 - suit converts either way, while notrump is 4 in
 * both.
 */
#include "core/dd_position.h"

#include <gtest/gtest.h>

#include "dds_testdata.h"
#include "message_recorder.h"
#include "play_fixture.h"
#include "corpus_folder.h"

namespace {

// The solver's regression deal 1 of list10.txt: North leads, spades trump.
constexpr const char* Deal1 = "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3";

class DDPositionTest : public PlayTable {
 protected:
  void SetUp() override {
    PlayTable::SetUp();
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
  }
};

using DDPositionDealTest = PlayTable;  // without the library

TEST_F(DDPositionDealTest, ThePositionHoldsTheCardsOfTheTrickInProgress) {
  Deal(Deal1);
  Contract("4H", South);
  SeatToPlay = TrickLeader = West;
  BuildDDLibDeal(rec.Trump);
  // Hearts are 2 on the table and 3 - 2 = 1 in the library.
  EXPECT_EQ(DDLibDeal.trump, 1);
  EXPECT_EQ(DDLibDeal.first, West);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DDLibDeal.currentTrickSuit[i], 0);
    EXPECT_EQ(DDLibDeal.currentTrickRank[i], 0);
  }
  Play({"HA", "H2"});  // West, then North
  BuildDDLibDeal(rec.Trump);
  // The position names the leader of the trick, not the hand to play, so West stays first after
  // two cards.
  EXPECT_EQ(DDLibDeal.first, West);
  EXPECT_EQ(DDLibDeal.currentTrickSuit[0], 1);
  EXPECT_EQ(DDLibDeal.currentTrickRank[0], 14);
  EXPECT_EQ(DDLibDeal.currentTrickSuit[1], 1);
  EXPECT_EQ(DDLibDeal.currentTrickRank[1], 2);
  EXPECT_EQ(DDLibDeal.currentTrickRank[2], 0);
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit) EXPECT_EQ(DDLibDeal.remainCards[hand][3 - suit], Seats[hand]->Suits[suit].Holding);
  // Bit n of a holding stands for rank n: the queen is bit 12 (0x1000) and the four is bit 4
  // (0x0010).
  EXPECT_EQ(DDLibDeal.remainCards[West][1], RankMask(0x1010));  // AQ4 of hearts less the ace
  const struct {
    tTrump strain;
    int library;
  } strains[] = {{club, 3}, {diamond, 2}, {heart, 1}, {spade, 0}, {NT, 4}};
  for (auto s : strains) {
    BuildDDLibDeal(s.strain);
    EXPECT_EQ(DDLibDeal.trump, s.library) << s.strain;
  }
}

TEST_F(DDPositionDealTest, TheLowestLegalCard) {
  struct Case {
    const char* what;
    const char* hand;  // West's hand
    const char* led;   // the card led by North, none for a lead by West
    const char* winning;  // the card winning the trick
    int cardsPlayed;
    const char* picked;
  };
  // A hand that cannot follow suit tries the suit now winning the trick, then the suits from clubs
  // upwards. With spades led, a club winning and neither held, the nine of diamonds is picked
  // ahead of the lower three of hearts.
  const Case cases[] = {
      {"follows suit", "K5.T83.KQ9.A7652", "HA", "HA", 1, "H3"},
      {"void in the suit led, holding the winning suit", "K5.T83..A7652", "DA", "S2", 3, "S5"},
      {"void in the suit led and the winning suit", ".T83..A7652", "DA", "S2", 3, "C2"},
      {"void in both, no clubs", ".T83.KQ9.", "SA", "CA", 2, "D9"},
      {"a lead at the start", "K5.T83.KQ9.A7652", nullptr, nullptr, 0, "C2"},
      {"a lead after a trick: the suit that won it", "K5.T83.KQ9.A7652", nullptr, "H9", 4, "H3"},
      {"no cards", "...", "SA", "SA", 1, nullptr},
  };
  for (const Case& c : cases) {
    ResetAll();
    SCOPED_TRACE(c.what);
    // West alone holds cards, so the pick depends on this hand and the trick state set below.
    Deal(std::string("W:") + c.hand + " ... ... ...");
    TrickPosition = c.led ? 2 : 1;
    if (c.led) SuitLed = SuitOfCard(StrToCard(c.led));
    if (c.winning) WinningSuit = SuitOfCard(StrToCard(c.winning));
    CardsPlayed = c.cardsPlayed;
    // Preset to a card that no case expects. The hand without cards must therefore clear the
    // selection to 0, not leave it alone.
    SelectedCard = StrToCard("SA");
    PickLowestLegalCard(West);
    EXPECT_EQ(SelectedCard, c.picked ? StrToCard(c.picked) : 0);
  }
}

TEST_F(DDPositionTest, TheOpeningLeadsOfTheRegressionListWithEveryCardsScore) {
  if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  ASSERT_EQ(hands.size(), 10u);
  bool equalsSeen = false;
  for (const ddsdata::Hand& h : hands) {
    ResetAll();
    SCOPED_TRACE(h.deal);
    Deal(h.deal);
    Contract(std::string("1") + StrainLetters[h.Strain()], h.Declarer());
    SeatToPlay = TrickLeader = THand(h.leader);
    bool solved = false;
    const int total = SolveCurrentPosition(3, true, h.Strain(), NoCardMark, &solved);
    ASSERT_TRUE(solved);
    // The library scores the side to play, here the defender on lead, so the declarer gets the
    // rest of the 13 tricks.
    EXPECT_EQ(total, 13 - h.futScore.at(0));
    EXPECT_EQ(total, h.table[h.trump][h.Declarer()]);
    EXPECT_EQ(DDTricksResult, total);
    EXPECT_EQ(BestCard, MakeCard(TSuit(3 - h.futSuit[0]), h.futRank[0]));
    // every card of the leader gets the score of the entry that lists it or an equal higher one
    int listed = 0;
    for (size_t i = 0; i < h.futScore.size(); ++i) {
      // An entry names its highest card and lists the lower equal ones as bits. The clubs T98 come
      // as rank 10 with bits 9 and 8 set, and all three must have the same score.
      for (int rank = 2; rank <= 14; ++rank)
        if (rank == h.futRank[i] || (h.futEquals[i] >> rank & 1)) {
          EXPECT_EQ(SolvedCardScore(MakeCard(TSuit(3 - h.futSuit[i]), rank)), h.futScore[i]) << i << " " << rank;
          ++listed;
        }
      equalsSeen = equalsSeen || h.futEquals[i] != 0;
    }
    // The leader's 13 cards must each be covered by one entry; a card missed or listed twice
    // changes the count.
    EXPECT_EQ(listed, 13);
    for (int suit = club; suit <= spade; ++suit) {
      const RankMask held = rec.CardMasks[h.Declarer()][suit];
      // A void has no lowest card to look up.
      if (held) {
        EXPECT_EQ(SolvedCardScore(MakeCard(TSuit(suit), LowestRank(held))), -1) << "a card of the declarer";
      }
    }
  }
  EXPECT_TRUE(equalsSeen) << "the data must hold cards the library lists together";
}

TEST_F(DDPositionTest, AMarkedBestCardIsKeptAsTheBestCard) {
  Deal(Deal1);
  Contract("2S", West);
  SeatToPlay = TrickLeader = North;
  // North's clubs T98 are equal, listed as the ten; the eight keeps its mark
  CardMarks[North][12] = {StrToCard("C8"), false, 0, true, false};
  EXPECT_EQ(SolveCurrentPosition(3, true, spade, 13), 8);
  EXPECT_EQ(BestCard, StrToCard("C8"));
  CardMarks[North][12].DDBest = false;
  SolveCurrentPosition(3, true, spade, 13);
  // With the mark gone, the first entry of the library's answer becomes the best card.
  EXPECT_EQ(BestCard, MakeCard(TSuit(3 - DDLibFuture.suit[0]), DDLibFuture.rank[0]));
  EXPECT_NE(BestCard, StrToCard("C8"));
}

TEST_F(DDPositionTest, AFailedSolveIsShownAndCountedOnceAndPlaysTheLowestCard) {
  MessageRecorder messages;
  Deal("N:A2... K... Q... J...");  // North holds a card more than the others
  Contract("1N", South);
  SeatToPlay = TrickLeader = North;
  // The preset total, best card and solved flag show what a failure touches: the flag must turn
  // false, while the total and the best card must survive.
  DDTricksResult = 7;
  BestCard = StrToCard("HA");
  bool solved = true;
  EXPECT_EQ(SolveCurrentPosition(3, false, NT, NoCardMark, &solved), 0);
  EXPECT_FALSE(solved);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], DDLibErrorText(RETURN_CARD_COUNT));
  EXPECT_EQ(DDLibErrorCount, 1);
  // On a lead with no card played the search starts at clubs; North holds just two spades, so the
  // lower one is selected.
  EXPECT_EQ(SelectedCard, StrToCard("S2"));
  EXPECT_EQ(DDTricksResult, 7);
  EXPECT_EQ(BestCard, StrToCard("HA"));
}

}  // namespace
