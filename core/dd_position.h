#pragma once
// The position on the table handed to the solver library, its solving, and the double-dummy marks
// of the cards the seats hold.
#include <array>

#include "core/cards.h"
#include "core/dd_library.h"
#include "core/hand_seats.h"
#include "core/seats.h"

// What the table shows of one card of a hand, in place of its card control.
struct TCardMark {
  CardCode Card = 0;  // 0 for a place without a card
  bool Played = false;
  int DDTricks = 99;  // declarer's tricks with this card played minus the tricks the contract needs; 99 none
  bool DDBest = false;  // the card's result is the best one of the seat to play
  bool Preselected = false;
};
constexpr int NoDDMark = 99;
constexpr int NoCardMark = 14;  // the mark number that stands for none

// Per seat the marks of its thirteen cards as dealt; mark number n (1..13) is entry n - 1.
extern std::array<std::array<TCardMark, 13>, 4> CardMarks;

// The seats' cards as they hold them now, spades to clubs from the ace down, without marks.
void DealCardMarks();
// The mark of a card the seat was dealt, or nullptr.
TCardMark* CardMarkOf(int seat, CardCode card);

// DDLibDeal := the live position: the cards held, the trick in progress from TrickLeader up to
// SeatToPlay (their PlayedCard), the strain's library trump.
void BuildDDLibDeal(tTrump strain);
// BuildDDLibDeal, and a copy of DDLibDeal: the position a solve elsewhere is handed.
deal PositionToSolve(tTrump strain);
// The declaring side's total tricks when the side to play takes score more tricks from here.
int DeclarerTotalTricks(int score, bool defendersOnPlay);
// The score DDLibFuture gives a card: the tricks the side to play takes with it. The library lists
// equal cards once, under the highest; they get its score. -1 for a card it does not list.
int SolvedCardScore(CardCode card);
// Solves the live position for SeatToPlay (target -1, mode 1) into DDLibFuture: the result and
// DDTricksResult are declarer's total tricks, BestCard the first card returned, or the card of the
// given mark number (NoCardMark for none) when its mark is DDBest. On a failure, shown once, the
// lowest legal card is selected and the result is 0; solved, when given, tells the two apart.
int SolveCurrentPosition(int solutions, bool defendersOnPlay, tTrump strain, int markNumber,
                         bool* solved = nullptr);
// The window thread's half of SolveCurrentPosition for a solve of PositionToSolve made elsewhere:
// its failure shown once, DDLibFuture := its answer, then the result, DDTricksResult, BestCard and on
// a failure the lowest legal card as SolveCurrentPosition gives them.
int ApplySolve(const TDDSolve& solve, bool defendersOnPlay, int markNumber, bool* solved = nullptr);

// The suit a seat without a card of the suit led falls back on: the winning card's suit once a card
// has been played and the seat holds it, else the lowest suit it holds.
TSuit FallbackSuit(const TSeat& seat);
// SelectedCard := the seat's lowest card of the suit led when it follows, else its lowest card of
// FallbackSuit; 0 when it holds no card.
void PickLowestLegalCard(int seat);

// No marks and no cards (tests).
void ResetCardMarkState();
