#pragma once
// The open file's current deal into the four seats at the table.

class TBridgeINI;

// The file's current deal into the four seats (empty hands when its record is not valid), the
// cards' marks dealt afresh, and each seat's card controls given its cards in display order.
void DealToSeats(TBridgeINI& file);
