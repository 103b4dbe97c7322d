#pragma once
// The label of the bottom player, as the windows show it.
#include <string>

// "**" + the seat's name for Options.BottomSeat 0..3, FixedPlayerName for 4, else "Declarer".
std::string BottomSeatText();
