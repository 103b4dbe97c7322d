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

// Copies deals of source, each its Game row and its Data values, into another database under new
// numbers, one at a time: a pass over a million deals holds one row.
class TGameRowCopy {
 public:
  explicit TGameRowCopy(const TBDB& source);
  // The deal of that ID into target under newId; a RangeError when it is not there.
  void Copy(const std::string& id, TBDB& target, const std::string& newId);

 private:
  const TBDB& source_;
  THeldSelect row_;
  std::array<int, tpDDLead + 1> columns_{};  // of each tag, tpID first
  TFillRecord tags_;
  std::vector<std::string> values_;
};
