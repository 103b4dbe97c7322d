/*
 * Turns Options.BottomSeat into a label at each call, testing its range before it indexes
 * SeatNames.
 */
#include "display/bottom_seat_text.h"

#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/seats.h"

std::string BottomSeatText() {
  const int bottom = Options.BottomSeat;
  if (bottom >= North && bottom <= West) return "**" + SeatNames[bottom] + "**";
  if (bottom == 4) return FixedPlayerName;
  return Msg("sb_declarer", "Declarer");
}
