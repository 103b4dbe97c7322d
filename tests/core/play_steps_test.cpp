/*
 * Plays deals of a regression list through the step functions, with the real double dummy solver
 * behind them. A test seats a deal, calls BeforeEachPlay once to solve the position and preselect
 * a card, then repeats MakePlay, which plays SelectedCard and prepares the next turn. The tests
 * read the outcome from shared globals such as SeatToPlay, DDTricksResult, CardMarks and
 * DDLibErrorCount, and from the fixture's record. Most expected trick counts come from the list's
 * own tables and traces.
 */
#include "core/play_steps.h"

#include <gtest/gtest.h>

#include "dds_testdata.h"
#include "message_recorder.h"
#include "play_fixture.h"
#include "corpus_folder.h"

namespace {

const std::string TooManyErrorsText = "\r\n\r\n!!!   Too many errors   !!!\r\n!!!   Vortanix terminating   !!!\r\n\r\n";

class PlayStepsTest : public PlayTable {
 protected:
  void SetUp() override {
    PlayTable::SetUp();
    // The skip returns from SetUp at once, so without the deals the solver is not loaded and no
    // test body runs.
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
  }

  // A deal of the regression list at the table, in a one-level contract of its strain.
  void Seat(const ddsdata::Hand& h) {
    rec.Reset();
    Deal(h.deal);
    Contract(std::string("1") + StrainLetters[h.Strain()], h.Declarer());
    StartNewHand(rec);
    // A failed assertion here leaves only this helper, not the test that called it; StartNewHand
    // must have put the leader on play before the first BeforeEachPlay.
    ASSERT_EQ(SeatToPlay, h.leader);
  }

  // The seat to play's marks: every legal card carries its result, the best ones DDBest, and the
  // preselected card is the selected one.
  void ExpectMarksOfTheSeatToPlay(int best) {
    int legal = 0, marked = 0, preselected = 0;
    for (const TCardMark& mark : CardMarks[SeatToPlay]) {
      // A zero card is an unused place, and played cards keep their old marks, so neither says
      // anything about the present turn.
      if (mark.Card == 0 || mark.Played) continue;
      if (IsLegalPlay(mark.Card)) {
        ++legal;
        EXPECT_NE(mark.DDTricks, NoDDMark) << CardToStr(mark.Card);
        // a card worse for the side to play
        if (rec.DefendersOnPlay()) {
          // Marks count declarer's tricks relative to the contract: a promise of 9 in a one-level
          // contract is 9 - 7 = 2. A poorer card for the defenders gives declarer more, hence the
          // bound from below; for declarer's side it is the bound from above.
          EXPECT_GE(mark.DDTricks, best - (rec.Level + 6));
        } else {
          EXPECT_LE(mark.DDTricks, best - (rec.Level + 6));
        }
        EXPECT_EQ(mark.DDBest, mark.DDTricks == best - (rec.Level + 6)) << CardToStr(mark.Card);
        marked += mark.DDBest;
      } else {
        // A card that would revoke must stay unmarked, or it would look like a choice the solver
        // had rated.
        EXPECT_EQ(mark.DDTricks, NoDDMark) << CardToStr(mark.Card);
      }
      if (mark.Preselected) {
        ++preselected;
        EXPECT_EQ(mark.Card, SelectedCard);
      }
    }
    EXPECT_GT(legal, 0);
    EXPECT_GT(marked, 0);
    EXPECT_EQ(preselected, 1);
  }
};

TEST_F(PlayStepsTest, PlayingTheBestCardKeepsTheTricksTheSolverPromises) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  for (int d : {0, 1, 4}) {
    SCOPED_TRACE(hands[d].deal);
    Seat(hands[d]);
    ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
    const int promise = DDTricksResult;
    EXPECT_EQ(promise, hands[d].table[hands[d].trump][hands[d].Declarer()]);
    for (int card = 0; card < 52; ++card) {
      ExpectMarksOfTheSeatToPlay(promise);
      ASSERT_EQ(SelectedCard, BestCard);
      // MakePlay moves on to the next seat and selects its card, so the seat and card just played
      // have to be copied first.
      const THand seat = SeatToPlay;
      const CardCode played = SelectedCard;
      ASSERT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::Played) << card;
      EXPECT_EQ(rec.PlayedCards[card].Card, played);
      EXPECT_EQ(rec.PlayedCards[card].Seat, seat);
      EXPECT_TRUE(CardMarkOf(seat, played)->Played);
      EXPECT_TRUE(CardMarkOf(seat, played)->DDBest);
      // After the last card, number 51, there is no position left to solve, so DDTricksResult is
      // compared only up to the card before it.
      if (card < 51) {
        EXPECT_EQ(DDTricksResult, promise) << "after card " << card;
      }
    }
    EXPECT_EQ(DeclarerTricks, promise);
    EXPECT_EQ(SelectedCard, 0);
    EXPECT_EQ(DDLibErrorCount, 0);
  }
}

TEST_F(PlayStepsTest, TheSolverFollowsARecordedPlayAsTheSolversOwnTraceDoes) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  for (int d : {0, 2}) {
    const ddsdata::Hand& h = hands[d];
    SCOPED_TRACE(h.deal);
    Seat(h);
    ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
    ASSERT_FALSE(h.trace.empty());
    // The trace is one step ahead of the play: entry 0 is the result before any card, entry i + 1
    // the result after card i.
    EXPECT_EQ(DDTricksResult, h.trace[0]);
    for (size_t i = 0; i < h.play.size(); ++i) {
      SelectedCard = h.play[i];
      ASSERT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::Played) << i;
      // The trace may end before the play does; the remaining cards are still played, without a
      // comparison.
      if (i + 1 < h.trace.size()) {
        EXPECT_EQ(DDTricksResult, h.trace[i + 1]) << "after card " << i;
      }
    }
    EXPECT_EQ(CardsPlayed, int(h.play.size()));
  }
}

TEST_F(PlayStepsTest, TheRecordedPlayIsPreselectedCardByCard) {
  // deal 2 of list10.txt, 3NT by North, its play as a Play tag (as in the engine's test)
  const ddsdata::Hand h = ddsdata::ReadHands("list10.txt").at(1);
  SeatRecordedList10Deal(h.deal);
  EXPECT_EQ(rec.PlayedCards[51].Card, h.play[51]);  // replayed into the record
  EXPECT_EQ(rec.PlayedCards[52].Seat, West);
  ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::RecordedCard));
  for (size_t i = 0; i < h.play.size(); ++i) {
    ASSERT_EQ(SelectedCard, h.play[i]) << i;
    if (i < h.trace.size()) {
      EXPECT_EQ(DDTricksResult, h.trace[i]) << "before card " << i;
    }
    ASSERT_EQ(MakePlay(rec, TPreselect::RecordedCard), TPlayStep::Played) << i;
  }
  EXPECT_EQ(DeclarerTricks, 9);
  EXPECT_TRUE(Seats[South]->HandShown);  // dummy
}

TEST_F(PlayStepsTest, StartingAHandAgainDealsTheCardsAndClearsThePlay) {
  const ddsdata::Hand h = ddsdata::ReadHands("list10.txt").at(0);
  Seat(h);
  ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
  for (int i = 0; i < 6; ++i) ASSERT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::Played);
  // Values a fresh hand must not have: two errors would leave just one before the play ends.
  // StartNewHand has to clear both this and the mode.
  DDLibErrorCount = 2;
  PlayMode = 0;
  StartNewHand(rec);
  EXPECT_EQ(CardsPlayed, 0);
  EXPECT_EQ(TricksDone, 0);
  EXPECT_EQ(DeclarerTricks, 0);
  EXPECT_EQ(TrickPosition, 1);
  EXPECT_EQ(SeatToPlay, North);
  EXPECT_EQ(TrickLeader, North);
  EXPECT_EQ(RecordedPlayEnd, -1);
  EXPECT_EQ(DDLibErrorCount, 0);
  EXPECT_EQ(PlayMode, 2);
  EXPECT_EQ(rec.PlayedCards[0].Card, 0);  // no recorded play
  for (int seat = North; seat <= West; ++seat) {
    EXPECT_EQ(Seats[seat]->TotalCards(), 13);
    EXPECT_EQ(Seats[seat]->PlayedCard, 0);
    for (const TCardMark& mark : CardMarks[seat]) {
      EXPECT_NE(mark.Card, 0);
      EXPECT_FALSE(mark.Played);
      EXPECT_EQ(mark.DDTricks, NoDDMark);
      EXPECT_FALSE(mark.Preselected);
    }
  }
}

TEST_F(PlayStepsTest, OnlyALegalCardOfTheSeatToPlayIsPlayed) {
  const ddsdata::Hand h = ddsdata::ReadHands("list10.txt").at(0);  // North leads, West declares spades
  Seat(h);
  ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
  SelectedCard = StrToCard("HK");
  ASSERT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::Played);
  // East holds hearts J97 and diamonds
  for (const char* card : {"DA", "SA", "HA", ""}) {
    SelectedCard = StrToCard(card);
    EXPECT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::Refused) << card;
  }
  EXPECT_EQ(CardsPlayed, 1);
  EXPECT_EQ(SeatToPlay, East);
  EXPECT_EQ(Seats[East]->TotalCards(), 13);
  EXPECT_EQ(Seats[East]->PlayedCard, 0);
  EXPECT_TRUE(Seats[PartnerOf(West)]->HandShown);  // dummy went down after the lead
}

TEST_F(PlayStepsTest, ThirdSolverErrorEndsThePlay) {
  MessageRecorder messages;
  Deal("N:A2.3..2 K.A.. Q.K.. J.Q..");  // North holds two cards more than the others
  Contract("1N", South);
  // StartNewHand is not called for this deal, so the test itself puts North on lead.
  SeatToPlay = TrickLeader = North;
  EXPECT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
  EXPECT_EQ(SelectedCard, StrToCard("C2"));  // the lowest card, no marks
  for (const TCardMark& mark : CardMarks[North]) EXPECT_EQ(mark.DDTricks, NoDDMark);
  EXPECT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
  // Two failed solves are still tolerated. The third comes inside MakePlay, when the position
  // after the spade ace is solved, and that is the one that ends the play.
  EXPECT_FALSE(CheckDDErrors());
  SelectedCard = StrToCard("SA");
  EXPECT_EQ(MakePlay(rec, TPreselect::BestCard), TPlayStep::TooManyErrors);
  EXPECT_EQ(DDLibErrorCount, 3);
  const std::string error = DDLibErrorText(RETURN_CARD_COUNT);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{error, error, error, TooManyErrorsText}));
}

TEST_F(PlayStepsTest, NoSolveForADealThatIsNotValidOrPassedOut) {
  MessageRecorder messages;
  const ddsdata::Hand h = ddsdata::ReadHands("list10.txt").at(0);
  // The first round has a biddable contract but an invalid record, the second a valid record that
  // was passed out; either alone must keep the solver away.
  for (bool valid : {false, true}) {
    Seat(h);
    rec.Valid = valid;
    if (valid) Contract("Pass", West);
    // No trick count can be 99, so finding it unchanged shows that no solve wrote a result.
    DDTricksResult = 99;
    ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::BestCard));
    EXPECT_EQ(DDTricksResult, 99);
    EXPECT_EQ(SelectedCard, StrToCard("C8"));  // North's lowest club
    for (const TCardMark& mark : CardMarks[North]) EXPECT_EQ(mark.DDTricks, NoDDMark);
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
