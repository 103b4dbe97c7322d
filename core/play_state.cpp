/*
 * Keeps the trick in progress in globals that the replay engine and the play steps write directly,
 * with a reset that joins the program's.
 */
#include "core/play_state.h"

#include "core/program_state.h"

THand SeatToPlay = North;
THand TrickLeader = North;
THand TrickWinner = North;
CardCode WinningCard = 0;
TSuit WinningSuit = club;
TSuit SuitLed = club;
CardCode SelectedCard = 0;
int CardsPlayed = 0;
int TricksDone = 0;
uint8_t TrickPosition = 1;
THand LastToPlay = North;
int DeclarerTricks = 0;
int RecordedPlayEnd = -1;

void ResetPlayState() {
  SeatToPlay = TrickLeader = TrickWinner = LastToPlay = North;
  WinningCard = SelectedCard = 0;
  WinningSuit = SuitLed = club;
  CardsPlayed = TricksDone = DeclarerTricks = 0;
  TrickPosition = 1;
  RecordedPlayEnd = -1;
}
[[maybe_unused]] const bool playStateJoined = JoinProgramReset(ResetPlayState);

// Within one suit the larger code wins; a trump on a trump is decided that way too, since the
// second test needs another winning suit.
bool BeatsWinningCard(int suit, tTrump trump) {
  return (SelectedCard > WinningCard && WinningSuit == suit) || (suit == trump && WinningSuit != suit);
}
