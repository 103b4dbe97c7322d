#pragma once
// The trick replay engine: plays the cards of a deal one at a time on the play state and the four
// live hands, takes them back, and replays the deal record's recorded play.
#include <functional>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/seats.h"

class TFillRecord;

// The live hand of a seat; RangeError for a seat outside North..West or seats not created.
TSeat& LiveSeat(int seat);
// The live hands take these cards, [seat][suit], with none played to the trick.
void DealToLiveHands(const DealHoldings& holdings);
// The seat holds the card; a code that is not exactly one card is held by nobody.
bool SeatHoldsCard(int seat, CardCode card);
// SeatToPlay may play the card now: it holds it and follows the suit led when it can.
bool IsLegalPlay(CardCode card);

// Plays SelectedCard for SeatToPlay into the record's PlayedCards, and settles the trick after its
// fourth card. TrickPosition must be right for the card; the caller advances it afterwards. A card
// the seat does not hold is refused: the result is false and nothing changes. RangeError when 53
// cards have been played.
[[nodiscard]] bool PlayOneCard(TFillRecord& rec);

// The display's part of taking a card back: the card's control shows it in its hand again.
using CardControlRestorer = std::function<void(THand seat, CardCode card)>;
// Takes back the cards of the trick in progress, or the whole previous trick at a trick start.
// With a restorer the seats' played controls are cleared and each card's control is restored.
// RangeError when no card has been played.
void UndoLastCard(TFillRecord& rec, const CardControlRestorer& restoreControls = nullptr);

// The recorded card of SeatToPlay in the trick in progress: 0 after 13 tricks and for an entry that
// is empty or begins with "-" or "*".
CardCode RecordedCardToPlay(const TFillRecord& rec);
// Plays the recorded play from the start on the live hands, which must hold the cards as dealt.
// The replay ends at the first trick entry without a card or with a card its seat does not hold.
void ReplayRecordedPlay(TFillRecord& rec);

// CurrentSeat := the seat to play; TrickPosition := the place of its card in the trick.
void SelectSeatToPlay();
