/*
 * Feeds pairs of cards, with a trump suit and in no trump, to BeatsWinningCard. The function is
 * handed only the candidate's suit and the trump, so each case first puts both cards into the
 * shared globals the play works on.
 */
#include "core/play_state.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayStateTest, WhichCardBeatsTheWinningCard) {
  struct Case {
    const char* what;
    CardCode winning, card;
    tTrump trump;
    bool beats;
  };
  const Case cases[] = {
      {"higher in the suit", MakeCard(heart, 13), MakeCard(heart, 14), spade, true},
      {"lower in the suit", MakeCard(heart, 13), MakeCard(heart, 3), spade, false},
      {"a ruff", MakeCard(heart, 14), MakeCard(spade, 2), spade, true},
      {"a higher discard", MakeCard(heart, 5), MakeCard(diamond, 14), spade, false},
      {"an overruff", MakeCard(spade, 2), MakeCard(spade, 3), spade, true},
      {"an underruff", MakeCard(spade, 9), MakeCard(spade, 3), spade, false},
      {"a discard in no trump", MakeCard(heart, 5), MakeCard(spade, 14), NT, false},
      {"higher in no trump", MakeCard(club, 5), MakeCard(club, 6), NT, true},
  };
  for (const Case& c : cases) {
    WinningCard = c.winning;
    WinningSuit = SuitOfCard(c.winning);
    SelectedCard = c.card;
    EXPECT_EQ(BeatsWinningCard(SuitOfCard(c.card), c.trump), c.beats) << c.what;
  }
  // SelectedCard still holds the club six of the last case here, so the zero expected below can
  // only come from the reset.
  ResetPlayState();
  EXPECT_EQ(SelectedCard, 0);
  EXPECT_EQ(TrickPosition, 1);
  EXPECT_EQ(RecordedPlayEnd, -1);
}

}  // namespace
