#pragma once
// The custom dealer's auction: the calls from the dealer on as the bidding pad makes them ("1C",
// "3NT", "Pass", "X", "XX"), an alerted call followed by its tags ("2C(1)", "2C(1)(2)"), and the
// alert notes that go with the tags.
#include <string>
#include <vector>

#include "core/calls.h"
#include "core/seats.h"

// What the calls so far amount to.
struct TDealerAuctionState {
  BidCode LastBid = PassCode;  // the last bid; PassCode before the first
  int Doubled = 0;             // of the last bid: 0, 1 doubled, 2 redoubled
  THand Declarer = North;
  THand SeatToCall = North;
  tTrump Strain = NT;  // of the last bid
  bool Complete = false;
};
TDealerAuctionState ProcessBids(const std::vector<std::string>& bids, THand dealer);

// No call may follow: three passes after at least one other call, or an "AP".
bool AuctionEnded(const std::vector<std::string>& bids);
// The call without its alert tags.
std::string CallOf(const std::string& entry);
// The calls of a deal record's auction list as the pad makes them: note marks ("1C=1=") and
// annotations dropped, entries that are no call left out.
std::vector<std::string> PadCallsOf(const std::vector<std::string>& entries);

// Which calls the next seat may make after the calls so far.
bool MayDouble(const TDealerAuctionState& state);
bool MayRedouble(const TDealerAuctionState& state);
bool BidAllowed(BidCode bid, const TDealerAuctionState& state);

// One row of the alerts window: what marks the call (the dealer writes its tag, "(1)") and the
// alert's text.
struct TAlertRow {
  std::string Call;
  std::string Alert;
  bool operator==(const TAlertRow&) const = default;
};

// Alerts the last call: its next tag appended, and a row for the note to come.
void AlertLastCall(std::vector<std::string>& bids, std::vector<TAlertRow>& alerts);
// Takes the last call back with the alert rows of all its tags, each tag matched whole.
void TakeBackLastCall(std::vector<std::string>& bids, std::vector<TAlertRow>& alerts);

// The auction as a deal record stores it: passes added until it is complete, the pad's old call
// forms named as the record names them, alert tags written as note references ("2C(1)" gives
// "2C=1=").
std::vector<std::string> StoredAuctionCalls(std::vector<std::string> bids);

// The deal record's Play text of an opening lead: the leader's letter and the card ("W,SA").
std::string OpeningLeadText(THand leader, int suit, int rank);
