/*
 * Replays a recorded play on the global play state and live hands, and finds the cards that moved
 * declarer's total. RecordedPlayPositions first makes a TKeptPlayState, then deals, plays card by
 * card through PlayCardInModel and takes a snapshot after each. The caller has the snapshots
 * solved, turns each answer into a total with DeclarerTotal and gives the totals, in the same
 * order, to ChangedCards.
 */
#include "core/dd_changes.h"

#include "core/dd_position.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/range_error.h"

// Of the record only PlayedCards is copied. The record is held by reference, so it must outlive
// this object.
TKeptPlayState::TKeptPlayState(TFillRecord& rec)
    : rec_(rec),
      seatToPlay_(SeatToPlay),
      trickLeader_(TrickLeader),
      trickWinner_(TrickWinner),
      lastToPlay_(LastToPlay),
      winningCard_(WinningCard),
      selectedCard_(SelectedCard),
      winningSuit_(WinningSuit),
      suitLed_(SuitLed),
      cardsPlayed_(CardsPlayed),
      tricksDone_(TricksDone),
      declarerTricks_(DeclarerTricks),
      recordedPlayEnd_(RecordedPlayEnd),
      trickPosition_(TrickPosition),
      currentSeat_(CurrentSeat),
      playedCards_(rec.PlayedCards) {
  for (int seat = North; seat <= West; ++seat) {
    const TSeat& hand = LiveSeat(seat);
    for (int suit = club; suit <= spade; ++suit) {
      hands_[seat].Holdings[suit] = hand.Suits[suit].Holding;
      hands_[seat].Lengths[suit] = hand.Suits[suit].Length;
    }
    hands_[seat].PlayedCard = hand.PlayedCard;
    hands_[seat].PlayedPanel = hand.PlayedPanel;
  }
}

// Runs on every way out of the scope, an exception included. State that a replay newly changes
// must be added both here and in the constructor.
TKeptPlayState::~TKeptPlayState() {
  SeatToPlay = seatToPlay_;
  TrickLeader = trickLeader_;
  TrickWinner = trickWinner_;
  LastToPlay = lastToPlay_;
  WinningCard = winningCard_;
  SelectedCard = selectedCard_;
  WinningSuit = winningSuit_;
  SuitLed = suitLed_;
  CardsPlayed = cardsPlayed_;
  TricksDone = tricksDone_;
  DeclarerTricks = declarerTricks_;
  RecordedPlayEnd = recordedPlayEnd_;
  TrickPosition = trickPosition_;
  CurrentSeat = currentSeat_;
  rec_.PlayedCards = playedCards_;
  for (int seat = North; seat <= West; ++seat) {
    TSeat& hand = *Seats[seat];
    for (int suit = club; suit <= spade; ++suit) {
      hand.Suits[suit].Holding = hands_[seat].Holdings[suit];
      hand.Suits[suit].Length = hands_[seat].Lengths[suit];
    }
    hand.PlayedCard = hands_[seat].PlayedCard;
    hand.PlayedPanel = hands_[seat].PlayedPanel;
  }
}

bool PlayCardInModel(TFillRecord& rec, CardCode card) {
  SelectSeatToPlay();
  LiveSeat(SeatToPlay).PlayedCard = SelectedCard = card;
  return PlayOneCard(rec);
}

namespace {

TReplayPosition PositionNow(const TFillRecord& rec, const std::string& card) {
  TReplayPosition p;
  p.Position = PositionToSolve(rec.Trump);
  p.DefendersOnPlay = rec.DefendersOnPlay();
  p.DeclarerTricks = DeclarerTricks;
  p.TricksDone = TricksDone;
  p.Card = card;
  return p;
}

}  // namespace

std::vector<TReplayPosition> RecordedPlayPositions(TFillRecord& rec) {
  const TKeptPlayState kept(rec);
  DealToLiveHands(rec.CardMasks);
  CardsPlayed = TricksDone = DeclarerTricks = 0;
  TrickPosition = 1;
  SeatToPlay = TrickLeader = NextSeat(rec.DeclarerSeat);
  std::vector<TReplayPosition> positions{PositionNow(rec, "")};
  // 48 cards are twelve full tricks. The loop itself moves neither the counters nor SeatToPlay; it
  // relies on PlayCardInModel to do so.
  while (CardsPlayed < 48) {
    const std::string text = rec.PlayGrid[TricksDone][SeatToPlay];
    const CardCode card = StrToCard(text);
    // the recorded play ends here: no later card can be reached
    if (card <= 0 || !PlayCardInModel(rec, card)) break;
    positions.push_back(PositionNow(rec, text));
  }
  return positions;
}

int DeclarerTotal(const TReplayPosition& p, const TDDSolve& solve) {
  if (solve.Result != RETURN_NO_FAULT || solve.Threw || solve.Future.cards < 1) return -1;
  const int score = solve.Future.score[0];
  // The score counts tricks still to come for the side on play. With defenders on play, 5 tricks
  // done, 3 of them declarer's, and a score of 4, the defenders reach 4 + 5 - 3 = 6 and declarer
  // 13 - 6 = 7.
  return p.DefendersOnPlay ? 13 - (score + p.TricksDone - p.DeclarerTricks) : score + p.DeclarerTricks;
}

std::set<std::string> ChangedCards(const std::vector<TReplayPosition>& positions, const std::vector<int>& totals) {
  if (totals.size() != positions.size()) throw RangeError("a total for each position of the replay");
  std::set<std::string> cards;
  int now = -1;
  for (size_t i = 0; i < totals.size(); ++i) {
    // A failed solve leaves the last known total in place, so in 9, -1, 8 the change is put down
    // to the third position's card. The first known total is only the starting point.
    if (totals[i] < 0) continue;
    if (now >= 0 && totals[i] != now) cards.insert(positions[i].Card);
    now = totals[i];
  }
  if (cards.empty()) cards.insert("-");
  return cards;
}
