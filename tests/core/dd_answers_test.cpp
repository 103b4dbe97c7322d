/*
 * Checks that a solver answer computed apart from the table, or taken from the DDAnswers store,
 * leaves the same marks, trick total and best card as a solve made in place. The path under test
 * is PrepareBeforeEachPlay, a copy from PositionToSolve, a solve or a lookup, then
 * FinishBeforeEachPlay. The store belongs to one deal, is keyed by position and holds the number
 * of solutions asked for. The table, the store and the error count are shared state, so the order
 * of resetting, seating and playing matters.
 */
#include "core/dd_answers.h"

#include <gtest/gtest.h>

#include "core/play_steps.h"
#include "dds_testdata.h"
#include "message_recorder.h"
#include "play_fixture.h"
#include "corpus_folder.h"

namespace {

// Missing test data skips a test, but a missing solver library fails it. The skip leaves SetUp at
// once, so the library is not loaded in that case.
class DDAnswersTest : public PlayTable {
 protected:
  void SetUp() override {
    PlayTable::SetUp();
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
  }

  void SeatRecordedDeal() { SeatRecordedList10Deal(ddsdata::ReadHands("list10.txt").at(1).deal); }

  // Works on the position passed in, not on the table, and hands a failure back in the result
  // instead of showing it. The target -1 asks for the highest number of tricks the side to play
  // can take.
  static TDDSolve Solve(const deal& position, int solutions) {
    return SolveBoardQuiet(DDLib.SolveBoard, position, -1, solutions, 1);
  }
};

// What the table shows after the preparation of a card.
struct Shown {
  std::array<std::array<TCardMark, 13>, 4> marks;
  int tricks;
  CardCode best, selected;
  int errors;
  bool operator==(const Shown& o) const {
    for (int seat = 0; seat < 4; ++seat)
      for (int n = 0; n < 13; ++n) {
        const TCardMark &a = marks[seat][n], &b = o.marks[seat][n];
        if (a.Card != b.Card || a.Played != b.Played || a.DDTricks != b.DDTricks || a.DDBest != b.DDBest ||
            a.Preselected != b.Preselected)
          return false;
      }
    return tricks == o.tricks && best == o.best && selected == o.selected && errors == o.errors;
  }
};
// Copies the shared table state, so a snapshot stays as it was while later cards are played.
Shown Now() { return {CardMarks, DDTricksResult, BestCard, SelectedCard, DDLibErrorCount}; }

TEST_F(DDAnswersTest, ASolveMadeElsewhereShowsWhatTheBlockingSolveShows) {
  // the recorded play card by card, once solved in place, once in halves around a solve of a copy of
  // the position, once from the kept answers
  std::vector<Shown> blocking, split, kept;
  SeatRecordedDeal();
  ASSERT_TRUE(BeforeEachPlay(rec, TPreselect::RecordedCard));
  // The snapshot before the first card comes on top of one after each played card, so the last one
  // shows the table with all 52 cards gone.
  blocking.push_back(Now());
  while (CardsPlayed < 52) {
    ASSERT_EQ(MakePlay(rec, TPreselect::RecordedCard), TPlayStep::Played);
    blocking.push_back(Now());
  }
  for (std::vector<Shown>* run : {&split, &kept}) {
    const bool fromStore = run == &kept;
    if (!fromStore) ResetAll();  // the answers stay for the last run
    SeatRecordedDeal();  // keeps the answers of the same deal
    do {
      // On the first pass no card has been prepared yet. From then on the card selected by the
      // previous pass is played before the next position is prepared.
      if (!run->empty()) {
        ASSERT_TRUE(PlaySelectedCard(rec));
      }
      std::optional<TDDSolve> answer;
      if (PrepareBeforeEachPlay(rec)) {
        // Taken after the preparation, so that the key and the solve both belong to the position
        // now on the table.
        const deal position = PositionToSolve(rec.Trump);
        answer = DDAnswers.Find(position, BeforeEachPlaySolutions);
        // The split run must find nothing, or it would not test a solve made elsewhere; the last
        // run must find every answer, or it would not test the store.
        ASSERT_EQ(answer.has_value(), fromStore) << CardsPlayed;
        if (!answer) {
          answer = Solve(position, BeforeEachPlaySolutions);
          DDAnswers.Keep(position, BeforeEachPlaySolutions, *answer);
        }
      }
      // A null answer is passed when the preparation said that no solve is needed.
      ASSERT_TRUE(FinishBeforeEachPlay(rec, TPreselect::RecordedCard, answer ? &*answer : nullptr));
      run->push_back(Now());
    } while (CardsPlayed < 52);
    // One answer for each position with a card left to play. The last run finds them all and so
    // adds none.
    EXPECT_EQ(DDAnswers.Count(), 52u);
  }
  ASSERT_EQ(split.size(), blocking.size());
  for (size_t i = 0; i < blocking.size(); ++i) {
    EXPECT_TRUE(split[i] == blocking[i]) << "before card " << i;
    EXPECT_TRUE(kept[i] == blocking[i]) << "before card " << i;
  }
  // The comparisons above would pass if all three runs were wrong in the same way; the recorded
  // trace ties the first total to outside data.
  EXPECT_EQ(blocking[0].tricks, ddsdata::ReadHands("list10.txt").at(1).trace.at(0));
}

TEST_F(DDAnswersTest, AnAnswerOfThreeSolutionsServesOneAndTwoAsTheLibraryAnswersThem) {
  // the positions of recorded plays; at each the library asked for 1, 2 and 3 solutions
  int positions = 0, severalBest = 0;
  for (const ddsdata::Hand& h : ddsdata::ReadHands("list10.txt")) {
    ResetAll();
    Deal(h.deal);
    SeatToPlay = TrickLeader = THand(h.leader);
    rec.Trump = h.Strain();
    rec.DeclarerSeat = h.Declarer();
    // The store is told which deal is on the table before anything is kept for it.
    DDAnswers.ShowingDeal(rec.CardMasks);
    // At most the first 24 cards, six full tricks, of each recorded play.
    for (size_t i = 0; i < h.play.size() && i < 24; ++i) {
      const deal position = PositionToSolve(rec.Trump);
      const TDDSolve all = Solve(position, 3);
      ASSERT_EQ(all.Result, RETURN_NO_FAULT);
      DDAnswers.Keep(position, 3, all);
      // The store holds just the answer for 3 solutions here, so both lookups must be cut down
      // from it, in the library's own order of cards.
      for (int solutions : {1, 2}) {
        const TDDSolve library = Solve(position, solutions);
        const std::optional<TDDSolve> served = DDAnswers.Find(position, solutions);
        ASSERT_TRUE(served);
        // Stops the test on a different count, since the loop below reads both lists up to the
        // same length.
        ASSERT_EQ(library.Future.cards, served->Future.cards) << i << " solutions " << solutions;
        for (int c = 0; c < library.Future.cards; ++c) {
          EXPECT_EQ(library.Future.suit[c], served->Future.suit[c]) << i << " solutions " << solutions;
          EXPECT_EQ(library.Future.rank[c], served->Future.rank[c]) << i << " solutions " << solutions;
          EXPECT_EQ(library.Future.score[c], served->Future.score[c]) << i << " solutions " << solutions;
          EXPECT_EQ(library.Future.equals[c], served->Future.equals[c]) << i << " solutions " << solutions;
        }
        if (solutions == 2) severalBest += library.Future.cards > 1;
      }
      ++positions;
      SelectedCard = h.play[i];
      Seats[SeatToPlay]->PlayedCard = SelectedCard;
      ASSERT_TRUE(PlayOneCard(rec));
      // Steps 1, 2, 3, 4 and back to 1: position 4 gives 4 % 4 + 1 = 1.
      TrickPosition = TrickPosition % 4 + 1;
    }
  }
  EXPECT_GT(positions, 100);
  EXPECT_GT(severalBest, 10);  // the cut for two solutions is tried
}

TEST_F(DDAnswersTest, FailuresAreNotKeptAndAnotherDealClearsTheAnswers) {
  MessageRecorder messages;
  const ddsdata::Hand h = ddsdata::ReadHands("list10.txt").at(0);
  Deal(h.deal);
  SeatToPlay = TrickLeader = THand(h.leader);
  DDAnswers.ShowingDeal(rec.CardMasks);
  const deal position = PositionToSolve(h.Strain());
  // fewer solutions do not serve more; more replace fewer
  DDAnswers.Keep(position, 1, Solve(position, 1));
  EXPECT_TRUE(DDAnswers.Find(position, 1));
  EXPECT_FALSE(DDAnswers.Find(position, 2));
  DDAnswers.Keep(position, 3, Solve(position, 3));
  ASSERT_TRUE(DDAnswers.Find(position, 3));
  EXPECT_GT(DDAnswers.Find(position, 3)->Future.cards, 1);
  // An answer with fewer solutions must not push out the fuller one kept before.
  DDAnswers.Keep(position, 1, Solve(position, 1));
  EXPECT_GT(DDAnswers.Find(position, 3)->Future.cards, 1);
  // the same position of another strain is another position
  const deal inSpades = PositionToSolve(spade), inClubs = PositionToSolve(club);
  EXPECT_NE(PositionKey(inSpades), PositionKey(inClubs));
  // a refused position (North short of a card) and a throw
  deal refused = position;
  refused.remainCards[North][0] = 0;
  const TDDSolve failed = Solve(refused, 3);
  ASSERT_LT(failed.Result, 0);
  DDAnswers.Keep(refused, 3, failed);
  TDDSolve threw;
  threw.Result = -13;
  threw.Threw = true;
  deal other = position;
  // Another leader makes another position. With the leader unchanged, the lookup below would find
  // the good answer kept earlier.
  other.first = (other.first + 1) % 4;
  DDAnswers.Keep(other, 3, threw);
  EXPECT_FALSE(DDAnswers.Find(refused, 3));
  EXPECT_FALSE(DDAnswers.Find(other, 3));
  // What remains is the answer for the unchanged position; keeping it three times made one entry.
  EXPECT_EQ(DDAnswers.Count(), 1u);
  EXPECT_TRUE(messages.shown.empty());  // the solves elsewhere show nothing
  EXPECT_EQ(DDLibErrorCount, 0);
  // the failure shown on the window thread counts once, as the blocking solve does
  ApplySolve(failed, false, NoCardMark);
  ApplySolve(threw, false, NoCardMark);
  // The code -13 has a library text of its own, but the Threw flag makes the message "Access
  // error" instead.
  EXPECT_EQ(messages.shown, (std::vector<std::string>{DDLibErrorText(failed.Result), "Access error"}));
  EXPECT_EQ(DDLibErrorCount, 2);
  // Naming the same deal again keeps its answers.
  DDAnswers.ShowingDeal(rec.CardMasks);
  EXPECT_EQ(DDAnswers.Count(), 1u);
  // the start of another deal's hand
  std::swap(rec.CardMasks[North], rec.CardMasks[South]);
  rec.DeclarerSeat = West;
  StartNewHand(rec);
  EXPECT_EQ(DDAnswers.Count(), 0u);
}

}  // namespace
