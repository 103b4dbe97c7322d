#pragma once
// The current deal as plain text, as the main window puts it on the clipboard.
#include <array>
#include <string>
#include <vector>

// The cells of an auction grid, one row of four seats per entry.
using TAuctionCells = std::vector<std::array<std::string, 4>>;

// The current deal of BridgeFile as plain text, CR LF line ends: the header, the four hands
// from the seats and, for a grid of more than two rows, the auction (row 0 the seat names from
// the seat after firstSeatBefore) and the deal's notes. Empty when no file is open.
std::string DealAsText(const TAuctionCells& grid, int firstSeatBefore);
