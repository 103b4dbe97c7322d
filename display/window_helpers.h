#pragma once
// What every window shares besides drawing: the bottom player's label, the recent-files list,
// the current deal into the seats and as plain text for the clipboard.
#include <array>
#include <string>
#include <vector>

#include "core/options.h"

// The cells of an auction grid, one row of four seats per entry.
using TAuctionCells = std::vector<std::array<std::string, 4>>;

// "**" + the seat's name for Options.BottomSeat 0..3, FixedPlayerName for 4, else "Declarer".
std::string BottomSeatText();

// Puts fileName first in the list and saves the options; nothing for an empty name. The other
// entries follow in their old order, each once; places left over become empty.
void AddRecentFile(const std::string& fileName, tOptArray& list);

class TBridgeINI;

// The file's current deal into the four seats (empty hands when its record is not valid), the
// cards' marks dealt afresh, and each seat's card controls given its cards in display order.
void DealToSeats(TBridgeINI& file);

// The current deal of BridgeFile as plain text, CR LF line ends: the header, the four hands
// from the seats and, for a grid of more than two rows, the auction (row 0 the seat names from
// the seat after firstSeatBefore) and the deal's notes. Empty when no file is open.
std::string DealAsText(const TAuctionCells& grid, int firstSeatBefore);
