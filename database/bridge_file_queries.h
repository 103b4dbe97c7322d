#pragma once
// Text tests and forms that go with the queries of the open bridge file (their operations are
// members of TBridgeINI, declared with it).
#include <array>
#include <string>
#include <vector>

#include "database/bridge_file.h"

// The Room texts of the two tables of a team match, by RoomCode.
extern const std::array<std::string, 2> RoomNames;

// True for a list of call texts that ends in "AP" or in three passes (annotations between them
// passed over); fewer than four entries are never complete. Case counts.
bool AuctionIsComplete(const std::vector<std::string>& bids);
// A stored par text in the form a PBN file writes it: "3N N" gives "3NT N", "Pass" "0Pass".
std::string OptimumResultToPbn(const std::string& s);

// Writes the Game row the set stands on (a row of source) into target under newId, with the
// deal's Data values; the row's columns are the Game columns.
void CopyGameRow(const TBDB& source, const TRowSet& row, TBDB& target, const std::string& newId);
