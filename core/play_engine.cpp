/*
 * Moves cards between the four live hands and the record's PlayedCards and keeps the program-wide
 * play state in step. PlayOneCard takes SelectedCard from the hand of SeatToPlay, settles the
 * trick and names the next seat, but leaves TrickPosition to its caller; SelectSeatToPlay derives
 * it from CardsPlayed. UndoLastCard walks PlayedCards backwards to a trick's lead. The seats have
 * to exist first, since LiveSeat throws otherwise.
 */
#include "core/play_engine.h"

#include <bit>

#include "core/deal_record.h"
#include "core/play_state.h"
#include "core/range_error.h"

namespace {

RankMask RankBits(CardCode card) { return RankMask(card) & ~RankMask(3); }

void TakeTheTrick(CardCode card) {
  WinningCard = card;
  WinningSuit = SuitOfCard(card);
  TrickWinner = SeatToPlay;
}

}  // namespace

TSeat& LiveSeat(int seat) {
  CheckRange(seat, 0, 3, "seat");
  if (!Seats[seat]) throw RangeError("the seats at the table are not created");
  return *Seats[seat];
}

void DealToLiveHands(const DealHoldings& holdings) {
  for (int seat = North; seat <= West; ++seat) {
    TSeat& hand = LiveSeat(seat);
    for (int suit = club; suit <= spade; ++suit) {
      hand.Suits[suit].Holding = holdings[seat][suit];
      hand.Suits[suit].Length = hand.Suits[suit].CardCount();
    }
    hand.PlayedCard = 0;
    hand.PlayedPanel = 0;
  }
}

bool SeatHoldsCard(int seat, CardCode card) {
  const RankMask bits = RankBits(card);
  // 0, which stands for no card, has no rank bit and is refused here.
  if (card < 0 || !std::has_single_bit(bits) || (bits & FullSuitMask) == 0) return false;
  return (LiveSeat(seat).Suits[SuitOfCard(card)].Holding & bits) != 0;
}

bool IsLegalPlay(CardCode card) {
  if (!SeatHoldsCard(SeatToPlay, card)) return false;
  // At a lead SuitLed still belongs to the trick before, so the position is tested first.
  if (TrickPosition == 1 || SuitOfCard(card) == SuitLed) return true;
  return (LiveSeat(SeatToPlay).Suits[SuitLed].Holding & FullSuitMask) == 0;
}

bool PlayOneCard(TFillRecord& rec) {
  CheckRange(CardsPlayed, 0, 52, "cards played");
  if (!SeatHoldsCard(SeatToPlay, SelectedCard)) return false;
  const TSuit suit = SuitOfCard(SelectedCard);
  TSuitData& held = LiveSeat(SeatToPlay).Suits[suit];
  held.Holding &= ~RankBits(SelectedCard);
  --held.Length;
  rec.PlayedCards[CardsPlayed] = {SelectedCard, SeatToPlay};
  // A lead takes the trick whatever it is, which replaces the winning card of the trick before.
  if (TrickPosition == 1) {
    SuitLed = suit;
    TrickLeader = SeatToPlay;
    TakeTheTrick(SelectedCard);
  } else if (BeatsWinningCard(suit, rec.Trump)) {
    TakeTheTrick(SelectedCard);
  }
  if (TrickPosition == 4) {
    if (OnOpposingSides(TrickWinner, rec.DeclarerSeat) == 0) ++DeclarerTricks;
    TrickLeader = TrickWinner;
    // The entry after the last card names the winner of the last trick, who has no card left to
    // lead.
    if (CardsPlayed == 51) rec.PlayedCards[52].Seat = TrickWinner;
  }
  ++CardsPlayed;
  TricksDone = CardsPlayed / 4;
  LastToPlay = SeatToPlay;
  // Needs TrickLeader already set to the winner at a trick's end: 8 cards and leader 3 give seat
  // 3. Within a trick, 6 cards and leader 3 give (6 + 3) % 4 = 1.
  SeatToPlay = THand((CardsPlayed + TrickLeader) % 4);
  return true;
}

void UndoLastCard(TFillRecord& rec, const CardControlRestorer& restoreControls) {
  CheckRange(CardsPlayed, 1, 52, "cards played");  // a card to take back
  // at a trick start the trick taken back is the one just completed, won by the next leader
  if (TrickPosition == 1 && OnOpposingSides(TrickLeader, rec.DeclarerSeat) == 0) --DeclarerTricks;
  // Stops at a multiple of 4: from 6 or from 8 cards it goes back to 4.
  do {
    --CardsPlayed;
    const TPlayedCard& played = rec.PlayedCards[CardsPlayed];
    TSeat& seat = LiveSeat(played.Seat);
    TSuitData& held = seat.Suits[SuitOfCard(played.Card)];
    held.Holding |= RankBits(played.Card);
    ++held.Length;
    if (restoreControls) {
      seat.PlayedPanel = 0;
      restoreControls(played.Seat, played.Card);
    }
  } while (CardsPlayed % 4 != 0);
  TrickLeader = SeatToPlay = rec.PlayedCards[CardsPlayed].Seat;
  TricksDone = CardsPlayed / 4;
  SelectSeatToPlay();
  RecordedPlayEnd = -1;
}

CardCode RecordedCardToPlay(const TFillRecord& rec) {
  if (TricksDone >= 13) return 0;
  CheckRange(TricksDone, 0, 12, "trick");
  const std::string& entry = rec.PlayGrid[TricksDone][CheckRange<int>(SeatToPlay, 0, 3, "seat")];
  if (entry.empty() || entry[0] == '-' || entry[0] == '*') return 0;
  return StrToCard(entry);
}

void ReplayRecordedPlay(TFillRecord& rec) {
  CardsPlayed = TricksDone = DeclarerTricks = 0;
  TrickPosition = 1;
  if (rec.Play.size() > 1) SeatToPlay = StrToSeat(rec.Play.substr(0, 1));
  do {
    SelectedCard = RecordedCardToPlay(rec);
    if (SelectedCard == 0 || !PlayOneCard(rec)) break;
    TrickPosition = TrickPosition % 4 + 1;
  } while (TricksDone < 13);
  // Only the card is cleared, so the seat stored after a full replay stays.
  for (int i = CardsPlayed; i <= 52; ++i) rec.PlayedCards[i].Card = 0;
}

void SelectSeatToPlay() {
  CurrentSeat = &LiveSeat(SeatToPlay);
  TrickPosition = uint8_t(CardsPlayed % 4 + 1);
}
