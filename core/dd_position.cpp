/*
 * Turns the live table into the solver's deal record, has it solved and turns the answer back into
 * declarer's tricks and a recommended card. SolveCurrentPosition chains PositionToSolve,
 * SolveBoardQuiet and ApplySolve; the steps can also be split, since the position goes out as a
 * copy and the answer comes back in a TDDSolve. ApplySolve reads SeatToPlay, the trick counts and
 * the card marks afresh, so the table must still stand as it did when the position was taken. A
 * failed solve falls back to the seat's lowest legal card.
 */
#include "core/dd_position.h"

#include <algorithm>

#include "core/dd_library.h"
#include "core/dd_records.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_state.h"
#include "core/range_error.h"

std::array<std::array<TCardMark, 13>, 4> CardMarks;

namespace {

// The library's suit of ours: spades 0 .. clubs 3.
int DDLibSuit(int suit) { return 3 - suit; }

RankMask Ranks(const TSuitData& suit) { return suit.Holding & FullSuitMask; }

CardCode LowestCardOf(const TSeat& seat, int suit) {
  const RankMask ranks = Ranks(seat.Suits[suit]);
  return ranks ? MakeCard(TSuit(suit), LowestRank(ranks)) : 0;
}

}  // namespace

void DealCardMarks() {
  for (int seat = North; seat <= West; ++seat) {
    CardMarks[seat] = {};
    int n = 0;
    for (int suit = spade; suit >= club; --suit)
      for (int rank = 14; rank >= 2; --rank)
        if (n < 13 && (Ranks(LiveSeat(seat).Suits[suit]) & (RankMask(1) << rank)))
          CardMarks[seat][n++].Card = MakeCard(TSuit(suit), rank);
  }
}

TCardMark* CardMarkOf(int seat, CardCode card) {
  CheckRange(seat, 0, 3, "seat");
  // Empty places hold card 0 too, so a search for 0 would return one of them.
  if (card == 0) return nullptr;
  for (TCardMark& mark : CardMarks[seat])
    if (mark.Card == card) return &mark;
  return nullptr;
}

void BuildDDLibDeal(tTrump strain) {
  DDLibDeal.trump = StrainToDDLib(strain);
  DDLibDeal.first = TrickLeader;
  // Cleared first, because the loop below writes only the cards already played and an earlier
  // trick's would remain.
  for (int i = 0; i < 3; ++i) DDLibDeal.currentTrickSuit[i] = DDLibDeal.currentTrickRank[i] = 0;
  int entry = 0;
  for (int seat = TrickLeader; seat != SeatToPlay && entry < 3; seat = NextSeat(seat), ++entry) {
    const CardCode card = LiveSeat(seat).PlayedCard;
    DDLibDeal.currentTrickSuit[entry] = DDLibSuit(SuitOfCard(card));
    DDLibDeal.currentTrickRank[entry] = CardRankOrAce(card);
  }
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit)
      DDLibDeal.remainCards[hand][DDLibSuit(suit)] = Ranks(LiveSeat(hand).Suits[suit]);
}

int DeclarerTotalTricks(int score, bool defendersOnPlay) {
  // With 5 tricks done, 3 of them declarer's, defenders taking 4 more end with 6, which leaves
  // declarer 7.
  return defendersOnPlay ? 13 - (score + TricksDone - DeclarerTricks) : score + DeclarerTricks;
}

int SolvedCardScore(CardCode card) {
  const int suit = DDLibSuit(SuitOfCard(card));
  const int rank = CardRankOrAce(card);
  // Bit n of equals stands for rank n: a queen listed under its king matches when bit 12 is set.
  for (int i = 0; i < std::clamp(DDLibFuture.cards, 0, 13); ++i)
    if (DDLibFuture.suit[i] == suit && (DDLibFuture.rank[i] == rank || (DDLibFuture.equals[i] >> rank & 1)))
      return DDLibFuture.score[i];
  return -1;
}

deal PositionToSolve(tTrump strain) {
  BuildDDLibDeal(strain);
  return DDLibDeal;
}

int SolveCurrentPosition(int solutions, bool defendersOnPlay, tTrump strain, int markNumber, bool* solved) {
  CheckRange(markNumber, 1, NoCardMark, "card mark number");
  return ApplySolve(SolveBoardQuiet(DDLib.SolveBoard, PositionToSolve(strain), -1, solutions, 1), defendersOnPlay,
                    markNumber, solved);
}

int ApplySolve(const TDDSolve& solve, bool defendersOnPlay, int markNumber, bool* solved) {
  CheckRange(markNumber, 1, NoCardMark, "card mark number");
  DDLibFuture = solve.Future;
  const int r = solve.Result;
  // a negative code is shown once
  if (r >= 0) CheckDDLibResult(r);
  else ShowSolveFailure(solve);
  if (solved) *solved = r == RETURN_NO_FAULT;
  if (r != RETURN_NO_FAULT) {
    PickLowestLegalCard(SeatToPlay);
    return 0;
  }
  int t = DDLibFuture.score[0];
  // A negative score is no trick count, so it is passed on unconverted.
  if (t >= 0) t = DeclarerTotalTricks(t, defendersOnPlay);
  DDTricksResult = t;
  // Marks 1 to 13 index the array from 0; NoCardMark would fall past its end.
  const TCardMark* mark = markNumber < NoCardMark ? &CardMarks[SeatToPlay][markNumber - 1] : nullptr;
  if (mark && mark->DDBest)
    BestCard = mark->Card;
  else
    BestCard = MakeCard(TSuit(3 - DDLibFuture.suit[0]), DDLibFuture.rank[0]);
  return t;
}

TSuit FallbackSuit(const TSeat& seat) {
  if (CardsPlayed > 0 && Ranks(seat.Suits[WinningSuit])) return WinningSuit;
  for (int suit = club; suit <= spade; ++suit)
    if (Ranks(seat.Suits[suit])) return TSuit(suit);
  // Reached with an empty hand; LowestCardOf then gives 0 for clubs.
  return club;
}

void PickLowestLegalCard(int seat) {
  const TSeat& hand = LiveSeat(seat);
  // The leader of a trick is bound by no suit, so SuitLed counts only from the second card on.
  const bool follows = TrickPosition != 1 && Ranks(hand.Suits[SuitLed]);
  SelectedCard = LowestCardOf(hand, follows ? SuitLed : FallbackSuit(hand));
}

void ResetCardMarkState() { CardMarks = {}; }
[[maybe_unused]] const bool cardMarkStateJoined = JoinProgramReset(ResetCardMarkState);
