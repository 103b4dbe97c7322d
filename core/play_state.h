#pragma once
// The play state: one program-wide set of values describing the trick in progress.
#include <cstdint>

#include "core/cards.h"
#include "core/seats.h"

extern THand SeatToPlay;
extern THand TrickLeader;  // led the trick in progress; after a complete trick its winner
extern THand TrickWinner;  // whose card is winning the trick in progress
extern CardCode WinningCard;
extern TSuit WinningSuit;
extern TSuit SuitLed;
extern CardCode SelectedCard;  // the card to be played next
extern int CardsPlayed;        // 0..52
extern int TricksDone;         // CardsPlayed div 4
extern uint8_t TrickPosition;  // 1..4, 1 a lead
extern THand LastToPlay;
extern int DeclarerTricks;
extern int RecordedPlayEnd;  // CardsPlayed where the recorded play ran out, -1 for none

// Back to the start values (tests).
void ResetPlayState();

// SelectedCard, of the given suit, beats WinningCard: higher in the same suit, or a trump on a card
// that is none. No trump (4) equals no suit.
bool BeatsWinningCard(int suit, tTrump trump);
