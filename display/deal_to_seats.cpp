/*
 * Replaces what the four seats hold with the record's deal, then deals the marks and the display
 * order, which work from the new holdings and so must come after them.
 */
#include "display/deal_to_seats.h"

#include "core/dd_position.h"
#include "core/hand_seats.h"
#include "core/play_engine.h"
#include "core/seats.h"
#include "core/table_layout.h"
#include "database/bridge_file.h"
#include "display/seat_display.h"

void DealToSeats(TBridgeINI& file) {
  const TFillRecord& rec = file.DealRec;
  for (int seat = North; seat <= West; ++seat)
    for (TSuitData& suit : LiveSeat(seat).Suits) {
      // The mask is picked by the suit's own number, not by its place in Suits.
      suit.Holding = rec.Valid ? rec.CardMasks[seat][suit.Suit] : 0;
      suit.SmallCount = 0;
      suit.Void = false;
    }
  // the marks follow the cards the seats now hold
  DealCardMarks();
  for (int seat = North; seat <= West; ++seat)
    if (SeatDisplays[seat])
      SeatDisplays[seat]->DealToPanels(rec.Trump);
    else
      DealDisplayOrder(LiveSeat(seat), rec.Trump);
}
